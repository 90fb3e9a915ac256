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

AbstractOwnedCollection::CallerCodeScope::CallerCodeScope(AbstractOwnedCollection const& collection) noexcept
    : m_collection(collection), m_wasRunning(std::exchange(collection.m_isRunningCallerCode, true)) {
    if (ModelElement::Impl const* const owner = collection.getOwner())
        guard(owner->model());
}

AbstractOwnedCollection::CallerCodeScope::~CallerCodeScope() {
    m_collection.m_isRunningCallerCode = m_wasRunning;
}

void AbstractOwnedCollection::CallerCodeScope::show(ModelElement::Impl const& element) {
    if (!m_collection.getOwner())
        guard(element.model());
}

void AbstractOwnedCollection::CallerCodeScope::checkUnbroken() const {
    if (m_first)
        m_first->checkUnbroken();
    for (auto const& other : m_others)
        other->checkUnbroken();
}

void AbstractOwnedCollection::CallerCodeScope::guard(Model::Impl const& model) {
    internal::ModelGroup* const group = model.findGroup();
    if (!group || (m_first && m_first->guards(*group)) ||
        std::ranges::any_of(m_others, [&](auto const& other) { return other->guards(*group); }))
        return;
    if (!m_first)
        m_first.emplace(*group);
    else
        m_others.push_back(std::make_unique<internal::CallerCode>(*group));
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
