#pragma once

#include <vq/model/core/ChangeLog.hpp>

namespace rq::zero::internal {

class ModelGroup;

/// All or nothing: what changes while the scope is open is put back, unless it commits.
/// Transactions, collection operations and orchestrations are made of this.
class ChangeScope {
public:
    /// A scope on no group is never open.
    explicit ChangeScope(ModelGroup* group, bool keepInHistory = true);
    ChangeScope(ChangeScope&& other) noexcept;
    ChangeScope& operator=(ChangeScope&&) = delete;

    ~ChangeScope() {
        if (isOpen())
            rollBack();
    }

    bool isOpen() const noexcept { return m_group != nullptr; }

    /// Raises unless this is the innermost open scope.
    void checkCanCommit() const;
    void commit();

private:
    /// Takes the scopes inside this one along, should one have been kept longer.
    void rollBack() noexcept;
    void leave() noexcept;

    ModelGroup* m_group;
    ChangeScope* m_outer = nullptr;
    ChangeLog::Mark m_mark{};
};

} // namespace rq::zero::internal
