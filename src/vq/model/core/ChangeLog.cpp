/*
 * Collects changes on a pending stack, which `rollBackTo` toggles back and `handToHistory` turns
 * into one step for undo and redo. Changes put back while the caller's code runs move to a second
 * stack and stay in the pool until `letGoOfPutBack`.
 */
#include <vq/model/core/ChangeLog.hpp>

namespace rq::zero::internal {
namespace {

bool makesStep(Change const& change) {
    return change.isKept && change.effect != Effect::NONE;
}

bool isUnkeptValue(Change const& change) {
    return !change.isKept && change.effect == Effect::VALUE;
}

bool isUnkeptStructure(Change const& change) {
    return !change.isKept && change.effect == Effect::STRUCTURE;
}

} // namespace

void ChangeLog::setUndoLimit(std::size_t limit) noexcept {
    m_history.setLimit(limit);
    // Inside a scope the pending changes are still needed for a rollback, so settling waits.
    if (!isInScope())
        settle();
}

bool ChangeLog::undo() {
    return travel(m_history.canUndo(), &History::undo);
}

bool ChangeLog::redo() {
    return travel(m_history.canRedo(), &History::redo);
}

void ChangeLog::clear() noexcept {
    m_pool.destroy(m_pending);
    m_pool.destroy(m_putBackInCallerCode);
    m_history.clear();
    m_watched.clear();
    m_pool.shrink();
}

std::weak_ptr<void> ChangeLog::watch(AbstractOwnedCollection const& collection) {
    std::shared_ptr<void>& token = m_watched[&collection];
    // Watching a collection again answers the same token. The log owns it, so the weak pointers
    // expire once `clear` empties the map.
    if (!token)
        token = std::make_shared<std::byte>();
    return token;
}

void ChangeLog::settle() noexcept {
    m_hasUnkept = false;
    if (m_history.getLimit() == 0) {
        m_pool.destroy(m_pending);
        // What was put back while the caller's code runs lives in the pool until that code returns.
        if (m_putBackInCallerCode.empty())
            m_pool.shrink();
    }
}

void ChangeLog::letGoOfPutBack() noexcept {
    m_pool.destroy(m_putBackInCallerCode);
    if (!isInScope())
        settle();
}

void ChangeLog::rollBackTo(Change const* top) noexcept {
    // With A, B and C pending, C on top, rolling back to A toggles C, then B, and leaves A.
    while (m_pending.top() != top) {
        Change& change = m_pending.pop();
        change.toggle();
        // The caller's code may have ended a transaction around an operation that still reads what it held.
        if (isInCallerCode())
            m_putBackInCallerCode.push(change);
        else
            m_pool.destroy(change);
    }
}

void ChangeLog::handToHistory(Mark const& mark) {
    // Steps that need structure are valid only on the state they were made on, which an unkept
    // structural change has altered. They are dropped, and the whole pending stack goes too, even
    // below the mark: its changes stand but cannot be undone.
    if (m_hasUnkept && m_pending.anyOf(isUnkeptStructure, mark.top)) {
        m_history.dropStepsThatNeedStructure();
        m_pool.destroy(m_pending);
        return;
    }
    // Where no change makes a step, as when only proxies were resolved, the kept changes stay
    // pending and can go into a later step.
    ChangeStack* const step = m_pending.anyOf(makesStep, mark.top) ? &m_history.addStep() : nullptr;
    if (m_hasUnkept) {
        ChangeStack unkept = m_pending.extractIf(isUnkeptValue);
        m_pool.destroy(unkept);
    }
    if (step)
        *step = std::exchange(m_pending, {});
}

bool ChangeLog::travel(bool isPossible, void (History::*step)()) {
    if (isInScope() || isInCallerCode())
        refuse<rq0::messages::HistoryInsideTransaction>();
    if (isPossible) {
        // Changes that made no step may still be pending. They are newer than the history, so they
        // are toggled back first to keep the strict reverse order that edits count on.
        rollBackTo(nullptr);
        (m_history.*step)();
    }
    return isPossible;
}

} // namespace rq::zero::internal
