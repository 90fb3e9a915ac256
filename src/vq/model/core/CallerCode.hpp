#pragma once

#include <vq/model/core/ModelsHeldOpen.hpp>

#include <boost/exception/get_error_info.hpp>
#include <boost/exception/info.hpp>

#include <cstddef>
#include <type_traits>

namespace rq::zero::internal {

/// While it stands, code of the caller's runs inside an operation of the library: an observer's notice, the
/// invalidation hook, a query's condition, or a collection's filter, key function or order. It guards the
/// models of one group; code that may be given the elements of several runs under a guard on each (`run`).
///
/// That code may read those models, but every change, transaction, undo and redo that it starts is refused
/// with `CannotModifyDuringNotice` or `HistoryInsideTransaction`, and stored proxies stay unresolved. It may
/// still end a transaction that it holds without committing it. That puts back what the transaction changed
/// at once, but what it let go of is kept until the caller's code returns, so that the operation's handles to
/// it stay sound; `checkUnbroken` then tells the operation to end. Whatever handles the code drops, the
/// models stay open until the guard goes; an operation that goes on after the code holds them longer
/// (`ModelsHeldOpen`). Guards nest, and each costs two exchanges of the log's depth and two tests.
class CallerCode {
public:
    explicit CallerCode(ModelGroup& group) noexcept : m_group(group), m_outer(group.enterCallerCode()) {}
    CallerCode(CallerCode const&) = delete;
    CallerCode& operator=(CallerCode const&) = delete;

    /// May close the models of the group, and end it.
    [[gnu::always_inline]] ~CallerCode() { m_group.leaveCallerCode(m_outer); }

    /// Raises `TransactionNotOpen` if the caller's code has ended a transaction around the operation. Only
    /// the innermost guard of the group may ask.
    void checkUnbroken() const {
        if (m_group.log().hasEndedScopeInCallerCode())
            refuse<rq0::messages::TransactionNotOpen>();
    }

    /// Answers what `code` answers, run under a guard on `group`, which then checks that it is unbroken. What
    /// leaves it is marked as the caller's (see `marking`), the refusal of the check too.
    template <class Code>
    static auto run(ModelGroup& group, Code const& code) {
        return marking([&] { return checking(group, code); });
    }

    /// The same, under a guard on each group that `models` holds, which must stand longer than the code.
    template <class Code>
    static auto run(ModelsHeldOpen const& models, Code const& code) {
        return marking([&] { return checkingEach(models, 0, code); });
    }

    /// Answers what `code` answers. What leaves it that derives from `boost::exception`, as every refusal of
    /// the library does, is marked as coming from there, so that an operation that blames its input for what
    /// goes wrong can let it pass as it is. Other exceptions pass unmarked.
    template <class Code>
    static decltype(auto) marking(Code const& code) {
        try {
            return code();
        } catch (boost::exception const& raised) {
            raised << Raised(true);
            throw;
        }
    }

    /// Whether `exception` came out of the caller's code.
    static bool isRaisedThere(boost::exception const& exception) {
        return boost::get_error_info<Raised>(exception) != nullptr;
    }

private:
    using Raised = boost::error_info<struct RaisedByCallersCode, bool>;

    template <class Code>
    static auto checking(ModelGroup& group, Code const& code) {
        CallerCode const guard(group);
        if constexpr (std::is_void_v<std::invoke_result_t<Code const&>>) {
            code();
            guard.checkUnbroken();
        } else {
            auto result = code();
            guard.checkUnbroken();
            return result;
        }
    }

    /// Guards the groups of `models` from the one at `first` on, each inside the last, so that the first is
    /// left last. Closing a model may release an observer that held the last handle to another group's, which
    /// the hold keeps open.
    template <class Code>
    static auto checkingEach(ModelsHeldOpen const& models, std::size_t first, Code const& code) {
        if (first == models.size())
            return code();
        return checking(models.at(first), [&] { return checkingEach(models, first + 1, code); });
    }

    ModelGroup& m_group;
    int m_outer;
};

} // namespace rq::zero::internal
