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
        return openUnchecked(keepInHistory);
    }

    /// The same, for the library's own scope around code of the caller's.
    Mark openUnchecked(bool keepInHistory) noexcept {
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
    bool isInCallerCode() const noexcept { return m_isInCallerCode; }

    /// Answers whether it was so already.
    bool enterCallerCode() noexcept { return std::exchange(m_isInCallerCode, true); }
    void leaveCallerCode(bool wasInCallerCode) noexcept {
        m_isInCallerCode = wasInCallerCode;
        if (!wasInCallerCode)
            m_pool.destroy(m_putBackInCallerCode);
    }

    void checkNotInCallerCode() const {
        if (m_isInCallerCode)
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
    void close(Mark const& mark) noexcept {
        m_isKeeping = mark.wasKeeping;
        if (--m_depth == 0)
            settle();
    }

    [[gnu::noinline]] void settle() noexcept;
    void rollBackTo(Change const* top) noexcept;
    [[gnu::noinline]] void handToHistory(Mark const& mark);
    bool travel(bool isPossible, void (History::*step)());

    ChangePool m_pool;
    History m_history{m_pool};
    ChangeStack m_pending;
    ChangeStack m_putBackInCallerCode; ///< Rolled back, and kept until the caller's code returns.
    std::unordered_map<AbstractOwnedCollection const*, std::shared_ptr<void>> m_watched;
    unsigned m_depth = 0;
    bool m_isKeeping = true;
    bool m_hasUnkept = false; ///< Whether a pending change may be one that history is not to keep.
    bool m_isInCallerCode = false;
};

} // namespace rq::zero::internal
