/*
 * Moves an open scope or rolls it back, keeping the group's linked list of scopes intact.
 */
#include <vq/model/core/ChangeScope.hpp>

namespace rq::zero::internal {

ChangeScope::ChangeScope(ChangeScope&& other) noexcept
    : m_group(std::exchange(other.m_group, nullptr)), m_outer(other.m_outer), m_mark(other.m_mark) {
    if (!m_group)
        return;
    ChangeScope** link = &m_group->m_innermostScope;
    while (*link != &other)
        link = &(*link)->m_outer;
    *link = this;
}

void ChangeScope::rollBack() noexcept {
    // Scopes still open inside this one go first, since marks close in reverse order.
    while (m_group->m_innermostScope != this)
        m_group->m_innermostScope->rollBack();
    m_group->log().rollBack(m_mark);
    leave();
}

} // namespace rq::zero::internal
