#pragma once

#include <vq/model/core/ModelGroup.hpp>

#include <cstddef>
#include <utility>
#include <vector>

namespace rq::zero::internal {

/// While it stands, every model of the groups that it holds stays open, whatever handles go meanwhile: for an
/// operation that runs code of the caller's, which may drop them, and then goes on. As it goes, those that
/// lost their last handle close, unless something else still keeps them open. Holds nest.
///
/// Most hold the one group of a collection's owner; one for a collection without an owner holds the groups of
/// the elements that its code is shown.
class ModelsHeldOpen {
public:
    /// Holds nothing, until `add`.
    ModelsHeldOpen() noexcept = default;

    /// Holds `group`, unless it is null.
    explicit ModelsHeldOpen(ModelGroup* group) noexcept : m_group(group) {
        if (group)
            group->hold();
    }

    ModelsHeldOpen(ModelsHeldOpen&& other) noexcept
        : m_group(std::exchange(other.m_group, nullptr)), m_others(std::exchange(other.m_others, nullptr)) {}

    ModelsHeldOpen& operator=(ModelsHeldOpen&&) = delete;

    /// May close models, and end their groups.
    ~ModelsHeldOpen() {
        if (m_others)
            releaseOthers();
        if (m_group)
            m_group->release();
    }

    /// Holds `group` too, unless it is null or held already.
    void add(ModelGroup* group) {
        if (group != m_group)
            addOther(group);
    }

    /// How many groups it holds.
    std::size_t size() const noexcept { return (m_group ? 1 : 0) + (m_others ? m_others->size() : 0); }

    /// The group at `index`, below `size`.
    ModelGroup& at(std::size_t index) const noexcept {
        return index == 0 ? *m_group : *(*m_others)[index - 1];
    }

private:
    void addOther(ModelGroup* group);
    void releaseOthers() noexcept;

    ModelGroup* m_group = nullptr; ///< The first, and mostly the only one.
    /// Only for the elements of several groups. Owned, and freed by `releaseOthers`: held by a `unique_ptr`,
    /// it cost a loop over a filtered view and a caller map's find one instruction more for each element.
    std::vector<ModelGroup*>* m_others = nullptr;
};

} // namespace rq::zero::internal
