#pragma once

#include <vq/model/core/ChangePool.hpp>
#include <vq/model/core/History.hpp>

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>

namespace rq::zero::internal {

/// Every change to a group of models is made here, so that it can be taken back.
///
/// Changes gather on a stack while scopes are open. A scope that fails rolls back to where it began, and the
/// outermost one hands the stack to history. A change outside any scope, which is a getter resolving a proxy,
/// stays on the stack: it joins the next step, or is rolled back before the next undo or redo. Either way,
/// history always finds the model exactly as it left it.
class ChangeLog {
public:
    /// Where a scope began.
    struct Mark {
        Change const* top;
        bool wasKeeping;
    };

    ChangeLog() = default;
    ChangeLog(ChangeLog const&) = delete;
    ChangeLog& operator=(ChangeLog const&) = delete;
    ~ChangeLog() { clear(); }

    /// Makes `edit` on `element`. If this raises, nothing has changed.
    template <Edit E>
    void apply(ElementImpl const& element, E&& edit, Effect effect) {
        checkNotInCallerCode();
        if (m_depth == 0 && m_history.getLimit() == 0) {
            edit.toggle();
            return;
        }
        Change& change = m_pool.create(std::forward<E>(edit));
        change.element = ModelElement(KnownClass(), &element);
        change.effect = m_depth > 0 ? effect : Effect::NONE;
        change.isKept = m_isKeeping;
        m_pending.push(change);
        static_cast<ChangeOf<E>&>(change).toggle();
    }

    /// Opens a scope. Scopes end in the reverse order, each by `commit` or by `rollBack`.
    Mark open(bool keepInHistory) {
        checkNotInCallerCode();
        ++m_depth;
        m_hasUnkept |= !keepInHistory;
        return {m_pending.top(), std::exchange(m_isKeeping, m_isKeeping && keepInHistory)};
    }

    /// If this raises, the scope is still open.
    void commit(Mark const& mark) {
        if (m_depth == 1 && m_history.getLimit() > 0)
            handToHistory(mark);
        close(mark);
    }

    void rollBack(Mark const& mark) noexcept {
        rollBackTo(mark.top);
        close(mark);
    }

    bool isInScope() const noexcept { return m_depth > 0; }

    /// While code of the caller's runs inside an operation, the model is between two states and must not be
    /// changed. See `CallerCode`.
    bool isInCallerCode() const noexcept { return m_callerCodeDepth != notInCallerCode; }

    /// Whether the innermost code of the caller's has ended a scope that was open when it began. The code
    /// cannot open one, so the depth only falls meanwhile. Outside such code, no.
    bool hasEndedScopeInCallerCode() const noexcept { return static_cast<int>(m_depth) < m_callerCodeDepth; }

    /// Whether code of the caller's runs inside every open scope, none of which it may therefore commit.
    bool isCallerCodeInsideScopes() const noexcept {
        return isInCallerCode() && !hasEndedScopeInCallerCode();
    }

    void checkNotInCallerCode() const {
        if (isInCallerCode())
            refuse<rq0::messages::CannotModifyDuringNotice>();
    }

    std::size_t getUndoLimit() const noexcept { return m_history.getLimit(); }
    void setUndoLimit(std::size_t limit) noexcept;
    bool undo();
    bool redo();

    /// Lets go of all changes, leaving them made. No scope may be open.
    void clear() noexcept;

    /// For the edits of a collection that may be deleted before them: a token that expires with `forget`.
    std::weak_ptr<void> watch(AbstractOwnedCollection const& collection);
    void forget(AbstractOwnedCollection const& collection) noexcept { m_watched.erase(&collection); }

private:
    friend class ModelGroup;

    /// Enters code of the caller's, and answers what `leaveCallerCode` takes back. Only the group calls
    /// these, since leaving may have to close its models.
    int enterCallerCode() noexcept { return std::exchange(m_callerCodeDepth, static_cast<int>(m_depth)); }

    void leaveCallerCode(int outer) noexcept {
        m_callerCodeDepth = outer;
        if (!m_putBackInCallerCode.empty() && outer == notInCallerCode)
            letGoOfPutBack();
    }

    void close(Mark const& mark) noexcept {
        m_isKeeping = mark.wasKeeping;
        if (--m_depth == 0)
            settle();
    }

    [[gnu::noinline]] void settle() noexcept;
    [[gnu::noinline]] void letGoOfPutBack() noexcept;
    void rollBackTo(Change const* top) noexcept;
    [[gnu::noinline]] void handToHistory(Mark const& mark);
    bool travel(bool isPossible, void (History::*step)());

    ChangePool m_pool;
    History m_history{m_pool};
    ChangeStack m_pending;
    ChangeStack m_putBackInCallerCode; ///< Rolled back, and kept until the caller's code returns.
    std::unordered_map<AbstractOwnedCollection const*, std::shared_ptr<void>> m_watched;
    static constexpr int notInCallerCode = -1; ///< Below every depth.

    unsigned m_depth = 0;
    int m_callerCodeDepth = notInCallerCode; ///< The depth where the innermost code of the caller's began.
    bool m_isKeeping = true;
    bool m_hasUnkept = false; ///< Whether a pending change may be one that history is not to keep.
};

} // namespace rq::zero::internal
