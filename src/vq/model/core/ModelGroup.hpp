#pragma once

#include <vq/model/core/ChangeLog.hpp>
#include <vq/model/core/Model.hpp>

#include <memory>
#include <string>
#include <vector>

namespace rq::zero::internal {

class ChangeScope;

/// Models that may refer to each other, and therefore share their transactions and history.
/// Most groups have one member.
class ModelGroup : public std::enable_shared_from_this<ModelGroup> {
public:
    ChangeLog& log() noexcept { return m_log; }

    /// Raises `DuplicateModelName`.
    void add(Model::Impl& model);

    /// Null if no member has that name.
    Model::Impl* find(std::u16string const& name) const noexcept;

    /// Closes the members that have lost their last handle. An open scope may still have to roll back
    /// changes to them, and an operation that runs code of the caller's still works on them, so then this is
    /// put off until the last of those ends.
    [[gnu::noinline]] void closeAbandonedModels() noexcept;

private:
    friend class CallerCode;
    friend class ChangeScope;
    friend class ModelsHeldOpen;

    /// Keeps every member open until the matching `release`, whatever handles go meanwhile. The group lives
    /// as long as a member does, so it lives at least that long too. Holds nest.
    void hold() noexcept { ++m_holds; }

    /// Closes what lost its last handle while held, unless something else still keeps it open. That may end
    /// the group itself, so nothing may touch it afterwards.
    void release() noexcept {
        if (--m_holds == 0 && m_hasAbandonedModels)
            closeAbandonedModels();
    }

    /// Code of the caller's runs until the matching `leaveCallerCode`, and keeps every member open as a hold
    /// does. Answers what `leaveCallerCode` takes back.
    int enterCallerCode() noexcept { return m_log.enterCallerCode(); }

    /// May end the group, as `release` may. Kept in line, since it runs after each call of a filter or a key
    /// function.
    [[gnu::always_inline]] void leaveCallerCode(int outer) noexcept {
        m_log.leaveCallerCode(outer);
        if (m_hasAbandonedModels)
            closeAbandonedModels();
    }

    ChangeLog m_log;
    std::vector<Model::Impl*> m_models;
    ChangeScope* m_innermostScope = nullptr;
    unsigned m_holds = 0;
    bool m_hasAbandonedModels = false;
    bool m_isClosingModels = false;
};

} // namespace rq::zero::internal
