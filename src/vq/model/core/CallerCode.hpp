#pragma once

#include <vq/model/core/ModelGroup.hpp>

#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <type_traits>

namespace rq::zero::internal {

/// While it stands, code of the caller's runs inside an operation of the library: an observer's notice, the
/// invalidation hook, a query's condition, or a collection's filter or key function
/// (`AbstractOwnedCollection::runCallerCode`). A sort's order, and the code of a collection without an owner,
/// run under `AbstractOwnedCollection::CallerCodeScope`, which does the same.
///
/// That code may read the models of `group`, but every change, transaction, undo and redo that it starts is
/// refused with `CannotModifyDuringNotice` or `HistoryInsideTransaction`, and stored proxies stay unresolved.
/// It may still end a transaction that it holds without committing it. That puts back what the transaction
/// changed at once, but what it let go of is kept until the caller's code returns, so that the operation's
/// handles to it stay sound; `checkUnbroken` then tells the operation to end. Whatever handles the code
/// drops, every model of the group stays open until the guard goes. Such guards nest, and each costs about a
/// flag.
class CallerCode {
public:
    explicit CallerCode(ModelGroup& group) noexcept : m_group(group), m_outer(group.enterCallerCode()) {}
    CallerCode(CallerCode const&) = delete;
    CallerCode& operator=(CallerCode const&) = delete;

    /// May close the models, and end the group.
    [[gnu::always_inline]] ~CallerCode() { m_group.leaveCallerCode(m_outer); }

    /// Raises `TransactionNotOpen` if the caller's code has ended a transaction around the operation. Only
    /// the innermost guard may ask.
    void checkUnbroken() const { checkUnbroken(m_group.log()); }

    static void checkUnbroken(ChangeLog const& log) {
        if (log.hasEndedScopeInCallerCode())
            refuse<rq0::messages::TransactionNotOpen>();
    }

    /// Answers what `code` answers. What leaves it, the caller's own exceptions and the refusals of what it
    /// tried, is marked as coming from there, so that an operation that blames its input for what goes wrong
    /// can let it pass as it is.
    template <class Code>
    static decltype(auto) marking(Code const& code) {
        try {
            return code();
        } catch (boost::exception const& raised) {
            raised << Raised(true);
            throw;
        }
    }

    /// Answers what `code` answers, run under `guard`, which then checks that it is unbroken.
    template <class Guard, class Code>
    static auto runUnder(Guard const& guard, Code const& code) {
        if constexpr (std::is_void_v<std::invoke_result_t<Code const&>>) {
            marking(code);
            guard.checkUnbroken();
        } else {
            auto result = marking(code);
            guard.checkUnbroken();
            return result;
        }
    }

    /// The same, under a guard of its own on `group`.
    template <class Code>
    static auto run(ModelGroup& group, Code const& code) {
        return runUnder(CallerCode(group), code);
    }

    /// Whether `exception` came out of the caller's code.
    static bool isRaisedThere(boost::exception const& exception) {
        return boost::get_error_info<Raised>(exception) != nullptr;
    }

private:
    using Raised = boost::error_info<struct RaisedByCallersCode, bool>;

    ModelGroup& m_group;
    unsigned m_outer;
};

} // namespace rq::zero::internal
