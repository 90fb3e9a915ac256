#include <vq/model/collections/AbstractOwnedCollection.hpp>

#include <algorithm>
#include <utility>

namespace rq::zero {
namespace {

internal::ModelGroup* groupToChange(AbstractOwnedCollection const* collection) {
    if (!collection)
        refuse<rq0::messages::NullHandle>();
    ModelElement::Impl const* const owner = collection->getOwner();
    if (!owner)
        return nullptr;
    owner->checkModifiable();
    return &owner->model().group();
}

} // namespace

AbstractOwnedCollection::Operation::Operation(AbstractOwnedCollection const& collection)
    : Operation(&collection) {}

AbstractOwnedCollection::Operation::Operation(AbstractOwnedCollection const* collection)
    : m_scope(groupToChange(collection)), m_hasOwner(m_scope.isOpen()) {
    if (!m_hasOwner)
        collection->checkNotRunningCallerCode();
}

/// The groups of a collection without an owner after the first, and what their logs had before `run`.
struct AbstractOwnedCollection::CallerCodeScope::Others {
    struct Entry {
        internal::ModelGroup* group;
        unsigned outer;
    };

    std::vector<Entry> entries;
};

AbstractOwnedCollection::CallerCodeScope::CallerCodeScope(AbstractOwnedCollection const& collection) noexcept
    : m_collection(collection) {
    if (ModelElement::Impl const* const owner = collection.getOwner())
        if (internal::ModelGroup* const group = owner->model().findGroup())
            hold(*group);
}

AbstractOwnedCollection::CallerCodeScope::~CallerCodeScope() {
    // Each may close its models, which ends no other group.
    if (m_others)
        for (Others::Entry const& other : m_others->entries)
            other.group->release();
    if (m_group)
        m_group->release();
}

void AbstractOwnedCollection::CallerCodeScope::hold(internal::ModelGroup& group) noexcept {
    group.hold();
    m_group = &group;
}

void AbstractOwnedCollection::CallerCodeScope::showOther(internal::ModelGroup* group) {
    if (!group)
        return;
    if (!m_group)
        return hold(*group);
    if (!m_others)
        m_others = std::make_unique<Others>();
    if (std::ranges::any_of(m_others->entries,
                            [&](Others::Entry const& other) { return other.group == group; }))
        return;
    m_others->entries.push_back({group, 0});
    group->hold();
}

void AbstractOwnedCollection::CallerCodeScope::enterOthers() const noexcept {
    for (Others::Entry& other : m_others->entries)
        other.outer = other.group->enterCallerCode();
}

void AbstractOwnedCollection::CallerCodeScope::leaveOthers() const noexcept {
    for (Others::Entry const& other : m_others->entries)
        other.group->leaveCallerCode(other.outer);
}

void AbstractOwnedCollection::CallerCodeScope::checkOthers() const {
    for (Others::Entry const& other : m_others->entries)
        internal::CallerCode::checkUnbroken(other.group->log());
}

std::weak_ptr<void> AbstractOwnedCollection::watch() const {
    return groupToChange(this)->log().watch(*this);
}

void AbstractOwnedCollection::leaveOwner() noexcept {
    if (!m_owner->model().isClosed())
        m_owner->model().group().log().forget(*this);
    m_owner->removeRef();
}

} // namespace rq::zero
