#include <vq/model/core/ChangeScope.hpp>
#include <vq/model/core/ModelGroup.hpp>

namespace rq::zero::internal {

ChangeScope::ChangeScope(ModelGroup* group, bool keepInHistory) : m_group(group) {
    if (group) {
        m_mark = group->log().open(keepInHistory);
        m_outer = std::exchange(group->m_innermostScope, this);
    }
}

ChangeScope::ChangeScope(ChangeScope&& other) noexcept
    : m_group(std::exchange(other.m_group, nullptr)), m_outer(other.m_outer), m_mark(other.m_mark) {
    if (!m_group)
        return;
    ChangeScope** link = &m_group->m_innermostScope;
    while (*link != &other)
        link = &(*link)->m_outer;
    *link = this;
}

void ChangeScope::checkCanCommit() const {
    if (!isOpen())
        refuse<rq0::messages::TransactionNotOpen>();
    if (m_group->m_innermostScope != this)
        refuse<rq0::messages::InnerTransactionOpen>();
    m_group->log().checkNoNotice();
}

void ChangeScope::commit() {
    checkCanCommit();
    m_group->log().commit(m_mark);
    leave();
}

void ChangeScope::rollBack() noexcept {
    while (m_group->m_innermostScope != this)
        m_group->m_innermostScope->rollBack();
    m_group->log().rollBack(m_mark);
    leave();
}

void ChangeScope::leave() noexcept {
    ModelGroup& group = *std::exchange(m_group, nullptr);
    group.m_innermostScope = m_outer;
    if (group.m_hasAbandonedModels)
        group.closeAbandonedModels();
}

} // namespace rq::zero::internal
