/*
 * Decides whether a collection's changes go through its owner's model group, and ends a
 * caller-made collection's tie to its owner.
 */
#include <vq/model/collections/AbstractOwnedCollection.hpp>

#include <algorithm>
#include <utility>

namespace rq::zero {
namespace {

internal::ModelGroup* groupToChange(AbstractOwnedCollection const* collection) {
    if (!collection)
        refuse<rq0::messages::NullHandle>();
    ModelElement::Impl const* const owner = collection->getOwner();
    // Null leaves the scope closed, so the constructor checks for running caller code itself.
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

std::weak_ptr<void> AbstractOwnedCollection::watch() const {
    return groupToChange(this)->log().watch(*this);
}

// The log is told first, because dropping the reference may free the owner through which it is
// reached.
void AbstractOwnedCollection::leaveOwner() noexcept {
    if (!m_owner->model().isClosed())
        m_owner->model().group().log().forget(*this);
    m_owner->removeRef();
}

} // namespace rq::zero
