#pragma once

#include <vq/model/core/ModelGroup.hpp>

namespace rq::zero::internal {

/// All or nothing: what changes while the scope is open is put back, unless it commits.
/// Transactions, collection operations and orchestrations are made of this.
class ChangeScope {
public:
    /// A scope on no group is never open.
    explicit ChangeScope(ModelGroup* group, bool keepInHistory = true) : m_group(group) {
        if (group) {
            m_mark = group->log().open(keepInHistory);
            m_outer = std::exchange(group->m_innermostScope, this);
        }
    }

    ChangeScope(ChangeScope&& other) noexcept;
    ChangeScope& operator=(ChangeScope&&) = delete;

    ~ChangeScope() {
        if (isOpen())
            rollBack();
    }

    bool isOpen() const noexcept { return m_group != nullptr; }

    /// Raises unless this is the innermost open scope. Code of the caller's runs inside an operation, which
    /// lies inside every scope that was open when it began.
    void checkCanCommit() const {
        if (!isOpen())
            refuse<rq0::messages::TransactionNotOpen>();
        ChangeLog const& log = m_group->log();
        if (m_group->m_innermostScope != this || log.isCallerCodeInsideScopes())
            refuse<rq0::messages::InnerTransactionOpen>();
        log.checkNotInCallerCode();
    }

    void commit() {
        checkCanCommit();
        m_group->log().commit(m_mark);
        leave();
    }

private:
    /// Takes the scopes inside this one along, should one have been kept longer.
    [[gnu::noinline]] void rollBack() noexcept;

    void leave() noexcept {
        ModelGroup& group = *std::exchange(m_group, nullptr);
        group.m_innermostScope = m_outer;
        if (group.m_hasAbandonedModels)
            group.closeAbandonedModels();
    }

    ModelGroup* m_group;
    ChangeScope* m_outer = nullptr;
    ChangeLog::Mark m_mark{};
};

} // namespace rq::zero::internal
