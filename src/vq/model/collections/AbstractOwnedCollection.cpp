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

void AbstractOwnedCollection::CallerCodeScope::showOther(internal::ModelGroup* group) {
    if (!group)
        return;
    if (!m_group) {
        m_group = group;
        return;
    }
    if (!m_others)
        m_others = std::make_unique<std::vector<Other>>();
    if (std::ranges::none_of(*m_others, [&](Other const& other) { return other.group == group; }))
        m_others->push_back({group, 0});
}

void AbstractOwnedCollection::CallerCodeScope::enterOthers() const noexcept {
    for (Other& other : *m_others)
        other.outer = other.group->enterCallerCode();
}

void AbstractOwnedCollection::CallerCodeScope::leaveOthers() const noexcept {
    for (Other const& other : *m_others)
        other.group->leaveCallerCode(other.outer);
}

void AbstractOwnedCollection::CallerCodeScope::checkOthers() const {
    for (Other const& other : *m_others)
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
