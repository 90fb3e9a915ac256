/*
 * Does the work that element collections share whatever their storage: type checks, upkeep of a
 * member's other end or container, and the tests a resolved proxy must pass. Storage is left to
 * subclasses, which call `link` and `unlink` around their own edits. Both do nothing unless there
 * is an owner and the association is two-way or a containment.
 */
#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero {

using namespace rq0::messages;

namespace {

/// Whether `element` has `property`, and stores `other` in it.
bool holds(ModelElement::Impl const& element, meta::Property const& property, ModelElement const& other) {
    return element.isInstanceOf(property->getOwningType()) && property->getAccess()->holds(element, other);
}

} // namespace

ReferenceCollection::ReferenceCollection(ModelElement::Impl* owner, meta::Property const& property,
                                         meta::Property const& opposite)
    : AbstractOwnedCollection(owner, property), m_isTwoWay(opposite) {
    // Null makes the collection one-way. Any other value must match, because `getOppositeProperty`
    // later reads the opposite from the property and keeps only a flag of this argument.
    if (opposite && opposite != property->getOpposite())
        refuse<InvalidValue>();
}

GenericCollectionInterface* ReferenceCollection::getGenericInterface() const {
    if (!m_genericInterface)
        m_genericInterface = const_cast<ReferenceCollection*>(this)->createGenericInterface();
    return m_genericInterface.get();
}

void ReferenceCollection::genericAdd(ModelElement const& element) {
    if (ModelElement const admitted = admit(element))
        addMember(admitted);
}

void ReferenceCollection::genericRemove(ModelElement const& element) {
    if (ModelElement const admitted = admit(element))
        removeMember(admitted);
}

ModelElement ReferenceCollection::resolveProxy(ModelElement const& proxy) const {
    if (!proxy)
        return proxy;
    // Without an owner, the proxy's own model does the lookup and is given a null owner.
    return (getOwner() ? getOwner()->model() : proxy->model()).resolveProxy(getOwner(), proxy);
}

void ReferenceCollection::checkCompatibleModel(ModelElement::Impl const* element) const {
    if (getOwner())
        getOwner()->checkCompatibleModel(element, getCollectionProperty());
}

ModelElement ReferenceCollection::admit(ModelElement const& element) const {
    if (!element)
        return {};
    checkStorable(element);
    return element;
}

void ReferenceCollection::copyContents(AbstractOwnedCollection const& other) {
    basicCopyValues(sameKind<ReferenceCollection>(other));
}

void ReferenceCollection::checkStorable(ModelElement const& element) const {
    meta::Type const type = getCollectionType();
    if (!element->isInstanceOf(type))
        refuse<CannotAddIncompatibleTypes>(element->getMetaClass()->getQualifiedName(),
                                           type->getQualifiedName());
}

void ReferenceCollection::checkCircularContainment(ModelElement const& element) const {
    // If A contains B, A is refused by a containment that B owns, since B lies within A.
    if (getOwner() && isComposite() && getOwner()->isWithin(*element.get()))
        refuse<CircularContainment>();
}

void ReferenceCollection::link(ModelElement const& element) {
    if (!needsUpkeep())
        return;
    // Two-way goes first even for a containment: the element's end is then what gets edited, and
    // the container is set directly only where there is no such end.
    if (m_isTwoWay)
        getOwner()->_inverseAddThis(element.get(), getOppositeProperty(), false);
    else
        getOwner()->_setContainedByThis(element.get(), getCollectionProperty());
}

void ReferenceCollection::unlink(ModelElement const& element) {
    if (!needsUpkeep())
        return;
    // Nothing keeps a caller's collection in step: the element may have moved on, or be in the owner's own
    // too.
    if (!isMember()) {
        // The element's end or container names something else by now, so it must be left alone.
        if (!isLinked(element))
            return;
        // The owner's own collection has to give the element up too, or it would keep a member
        // whose other end no longer names the owner.
        if (holds(*getOwner(), getCollectionProperty(), element))
            getOwner()->inverseRemove(element, getCollectionProperty());
    }
    if (m_isTwoWay)
        getOwner()->_inverseRemoveThis(element.get(), getOppositeProperty());
    else if (isLinked(element))
        ModelElement::Impl::_basicSetUncontained(element.get());
}

bool ReferenceCollection::isLinked(ModelElement const& element) const {
    if (!needsUpkeep())
        return false;
    if (m_isTwoWay)
        return holds(*element.get(), getOppositeProperty(), ModelElement(getOwner()));
    // Both must match, since the same owner may contain the element through another property.
    return element->basicContainer() == getOwner() &&
           element->containmentFeature() == getCollectionProperty();
}

void ReferenceCollection::letGo(ModelElement const& member) const noexcept {
    if (member && isLinked(member) && !holds(*getOwner(), getCollectionProperty(), member))
        ModelElement::Impl::_forgetContainer(member.get());
}

ModelElement ReferenceCollection::findTarget(ModelElement const& proxy, bool localOnly) const {
    if (!proxy || (getOwner() && !getOwner()->isLive()) || (localOnly && proxy->getProxyId()->modelName))
        return {};
    ModelElement target = resolveProxy(proxy);
    // A proxy that found nothing comes back as itself, and the test for a live element turns it
    // into null.
    return target.isLive() && canHold(target) ? target : ModelElement();
}

bool ReferenceCollection::claim(ModelElement const& target) {
    if (isComposite())
        return !getOwner() || getOwner()->adopt(*target.get(), getCollectionProperty());
    // A one-way association has no end to ask, so it agrees. A two-way one without an owner does
    // not, as there is nothing for the end to name.
    return !m_isTwoWay ||
           (getOwner() && getOwner()->_inverseContainsThis(target.get(), getOppositeProperty()));
}

} // namespace rq::zero
