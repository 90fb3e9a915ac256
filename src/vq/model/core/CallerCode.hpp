#pragma once

#include <vq/model/core/ChangeScope.hpp>

namespace rq::zero::internal {

/// While it stands, code of the caller's runs inside an operation of the library: an observer's notice, the
/// invalidation hook, a sort's order, a query's condition, a view's filter, a caller's map's key function, or
/// the destructor of an object of the caller's that the operation lets go of.
///
/// That code may read the models of `group`, but every change, transaction, undo and redo that it starts is
/// refused with `CannotModifyDuringNotice` or `HistoryInsideTransaction`, and stored proxies stay unresolved.
/// It may still end a transaction that it holds without committing it. That puts back what the transaction
/// changed at once, but what it let go of is kept until the caller's code returns, so that the operation's
/// handles to it stay sound; `checkUnbroken` then tells the operation to end. Such scopes nest.
class CallerCode {
public:
    explicit CallerCode(ModelGroup& group) noexcept;
    CallerCode(CallerCode const&) = delete;
    CallerCode& operator=(CallerCode const&) = delete;
    ~CallerCode();

    /// Whether this guards `group`.
    bool guards(ModelGroup& group) const noexcept { return &m_log == &group.log(); }

    /// Raises `TransactionNotOpen` if the caller's code has ended a transaction around the operation.
    void checkUnbroken() const {
        if (!m_watch.isOpen())
            refuse<rq0::messages::TransactionNotOpen>();
    }

private:
    ChangeScope m_watch; ///< Is rolled back along with any scope around it.
    ChangeLog& m_log;
    bool m_wasInCallerCode;
};

} // namespace rq::zero::internal
