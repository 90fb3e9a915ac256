#pragma once

#include <vq/model/core/ChangeScope.hpp>

namespace rq::zero::internal {

/// While it stands, code of the caller's runs inside an operation of the library: an observer's notice, the
/// invalidation hook, a sort's order or a query's condition.
///
/// That code may read the models of `group`, but every change, transaction, undo and redo that it starts is
/// refused with `CannotModifyDuringNotice` or `HistoryInsideTransaction`, and stored proxies stay unresolved.
/// It may still end a transaction that it holds without committing it. That puts back what the transaction
/// changed at once, but what it let go of is kept until the caller's code returns, so that the operation's
/// handles to it stay sound; `checkUnbroken` then tells the operation to end. Such scopes nest.
class CallerCode {
public:
    explicit CallerCode(ModelGroup& group);
    CallerCode(CallerCode const&) = delete;
    CallerCode& operator=(CallerCode const&) = delete;
    ~CallerCode();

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
