#pragma once

#include <vq/model/core/ChangePool.hpp>

#include <cstddef>
#include <deque>

namespace rq::zero::internal {

/// The steps that can be undone, followed by those that can be redone.
class History {
public:
    explicit History(ChangePool& pool) : m_pool(pool) {}
    History(History const&) = delete;
    History& operator=(History const&) = delete;
    ~History() { clear(); }

    std::size_t getLimit() const noexcept { return m_limit; }

    /// Drops the oldest steps that no longer fit, then the farthest of those that could be redone.
    void setLimit(std::size_t limit) noexcept;

    bool canUndo() const noexcept { return m_done > 0; }
    bool canRedo() const noexcept { return m_done < m_steps.size(); }
    void undo() noexcept { m_steps[--m_done].toggle(); }
    void redo() noexcept { m_steps[m_done++].toggle(); }

    /// Drops what could be redone and adds an empty step, for the caller to fill. The limit must not be 0.
    ChangeStack& addStep();

    /// Keeps only the latest steps that changed nothing but values: they hold on any structure.
    void dropStepsThatNeedStructure() noexcept;

    void clear() noexcept;

private:
    void dropOldest() noexcept;
    void dropNewest() noexcept;

    ChangePool& m_pool;
    std::deque<ChangeStack> m_steps;
    std::size_t m_done = 0;
    std::size_t m_limit = 0;
};

} // namespace rq::zero::internal
