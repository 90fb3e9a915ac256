#include <vq/model/core/History.hpp>

namespace rq::zero::internal {

void History::setLimit(std::size_t limit) noexcept {
    m_limit = limit;
    while (m_steps.size() > limit)
        canUndo() ? dropOldest() : dropNewest();
}

ChangeStack& History::addStep() {
    // The new step takes the place of the first one that could be redone, so either this fails with
    // nothing dropped, or nothing fails.
    if (canRedo())
        m_pool.destroy(m_steps[m_done]);
    else
        m_steps.emplace_back();
    ++m_done;
    while (canRedo())
        dropNewest();
    while (m_steps.size() > m_limit)
        dropOldest();
    return m_steps.back();
}

void History::dropStepsThatNeedStructure() noexcept {
    while (canRedo())
        dropNewest();
    auto const needsStructure = [](Change const& change) { return change.effect != Effect::VALUE; };
    std::size_t count = m_steps.size();
    while (count > 0 && !m_steps[count - 1].anyOf(needsStructure))
        --count;
    while (count-- > 0)
        dropOldest();
}

void History::clear() noexcept {
    while (!m_steps.empty())
        dropNewest();
    m_done = 0;
}

void History::dropOldest() noexcept {
    m_pool.destroy(m_steps.front());
    m_steps.pop_front();
    --m_done;
}

void History::dropNewest() noexcept {
    m_pool.destroy(m_steps.back());
    m_steps.pop_back();
}

} // namespace rq::zero::internal
