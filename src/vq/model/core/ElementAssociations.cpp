// An element's side of containment and of two-way associations.

#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/core/ElementRegistry.hpp>
#include <vq/model/core/ModelElementImpl.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero {

using namespace rq0::messages;

/// The edit that gives an element another container.
struct ModelElement::Impl::ContainerLink {
    // Not counted. The logged change has its own handle to this element, which keeps the pointer
    // good for undo and redo.
    Impl* child;
    ModelElement container;
    meta::Property feature;
    std::uint8_t index;

    // Swaps all three fields, so one function both makes the change and takes it back: after the
    // first toggle the link holds the old container, feature and index.
    void toggle() noexcept {
        child->m_container.swap(container);
        std::swap(child->m_containmentFeature, feature);
        std::swap(child->m_containerIndex, index);
    }
};

// Climbs through the containers, starting with the element itself: for A in B in C, A is within A,
// B and C. A circle would make the climb endless, so `adopt` and `_setContainedByThis` test for
// one before they link.
bool ModelElement::Impl::isWithin(Impl const& other) const noexcept {
    for (Impl const* element = this; element; element = element->basicContainer())
        if (element == &other)
            return true;
    return false;
}

// Raises if the new container is this element or lies anywhere inside it. A destroyed container is
// tested too, since only a null handle is let through.
void ModelElement::Impl::checkCircularContainment(ModelElement const& newContainer) const {
    if (!newContainer.isNull() && newContainer->isWithin(*this))
        refuse<CircularContainment>();
}

void ModelElement::Impl::checkCompatibleModel(Impl const* other, meta::Property const& property) const {
    if (!other)
        return;
    bool const isModelLocal = property && property->getIsModelLocal();
    // A proxy goes with the model that made it, so only that model's elements may hold it.
    if (&other->model() != &model() &&
        (isModelLocal || other->isProxy() || !model().isLinkedWith(other->model())))
        refuse<CannotCreateCrossModelAssociation>();
    if (isModelLocal && other->isProxy() && other->isValid() && model().registry().getModelNameOf(*other))
        refuse<CannotCreateCrossModelAssociation>();
    // A destroyed element is refused only where the property has an opposite; a one-way property,
    // or none, lets it pass.
    if (!other->isValid() && property && property->getOpposite())
        refuse<CannotAddNonExistentObject>();
}

void ModelElement::Impl::basicSetContainer(Impl* container, meta::Property const& feature, unsigned long) {
    setContainer(container, feature, internal::Effect::STRUCTURE);
}

// Changes only the child's side, through the log. The old container's property is not touched, so
// `makeUncontained` sees to that first.
void ModelElement::Impl::setContainer(Impl* container, meta::Property const& feature,
                                      internal::Effect effect) {
    if (!isValid())
        refuseModification();
    if (!container && isTopLevel())
        return;

    ContainerLink link{this, ModelElement(container), container ? feature : meta::Property(),
                       noContainerIndex};
    // The getter of the child's end takes the container's class on trust, so here it is made sure of.
    meta::Property const end = container ? feature->getOpposite() : meta::Property();
    // Without an opposite, or if either class does not fit, the index stays `noContainerIndex` and
    // `notifyContainerEnd` notifies nothing.
    if (end && isInstanceOf(end->getOwningType()) && container->isInstanceOf(end->getType()))
        link.index = static_cast<std::uint8_t>(end->getIndex());
    model().group().log().apply(*this, std::move(link), effect);
}

void ModelElement::Impl::makeUncontained() {
    // The container's side goes first, as it needs the container and feature that the next step
    // clears. The class test is there because `accessTo` refuses a property that the container's
    // class does not have.
    if (m_container && m_container->isInstanceOf(m_containmentFeature->getOwningType()))
        _inverseRemoveThis(basicContainer(), m_containmentFeature);
    basicSetContainer(nullptr, {});
}

void ModelElement::Impl::notifyContainerEnd() {
    if (m_containerIndex != noContainerIndex)
        notifyModifying(m_containerIndex);
}

// Moves a child here by unlinking it from its old container and then linking it to this one. It
// does not enter the child in this element's own property.
void ModelElement::Impl::_setContainedByThis(Impl* child, meta::Property const& property) {
    if (!child || (child->basicContainer() == this && child->containmentFeature() == property))
        return;
    child->checkCircularContainment(ModelElement(this));
    // Must come before `makeUncontained`, which resets `m_containerIndex` and so loses which end
    // to notify.
    child->notifyContainerEnd();
    child->makeUncontained();
    child->basicSetContainer(this, property);
}

void ModelElement::Impl::_basicSetUncontained(Impl* child) {
    // A destroyed child is passed over, since `setContainer` would refuse to change it.
    if (child && child->isValid())
        child->basicSetContainer(nullptr, {});
}

void ModelElement::Impl::_forgetContainer(Impl* child) noexcept {
    // Bypasses the log, so this cannot be undone. The temporary takes over the old container's
    // handle and drops it when the statement ends.
    ContainerLink{child, ModelElement(), meta::Property(), noContainerIndex}.toggle();
}

bool ModelElement::Impl::adopt(Impl& child, meta::Property const& property) {
    // Links only a top-level child of the same model that does not enclose this element. Otherwise
    // nothing changes, and the answer is true only if the child already sits in this property.
    if (child.isTopLevel() && &child.model() == &model() && !isWithin(child))
        child.setContainer(this, property, internal::Effect::NONE);
    return child.basicContainer() == this && child.containmentFeature() == property;
}

ModelElement ModelElement::Impl::followReference(meta::Property const& property) const {
    return accessTo(property).follow(*this);
}

void ModelElement::Impl::inverseAdd(ModelElement const& other, meta::Property const& property) {
    internal::PropertyAccess const& access = accessTo(property);
    if (!other->isInstanceOf(property->getType()))
        refuse<CannotAddIncompatibleTypes>(other->getMetaClass()->getQualifiedName(),
                                           property->getType()->getQualifiedName());
    // A proxy or destroyed element stores nothing, though a wrong property or type has been
    // refused before this.
    if (isLive())
        access.inverseAdd(*this, other);
}

void ModelElement::Impl::inverseRemove(ModelElement const& other, meta::Property const& property) {
    internal::PropertyAccess const& access = accessTo(property);
    if (isLive())
        access.inverseRemove(*this, other);
}

bool ModelElement::Impl::inverseContainsProxyTo(ModelElement const& other,
                                                meta::Property const& property) const {
    internal::PropertyAccess const& access = accessTo(property);
    return isLive() && other && !property->getIsComposite() && access.containsProxyTo(*this, other);
}

void ModelElement::Impl::_inverseAddThis(Impl* other, meta::Property const& property, bool) {
    if (other)
        other->inverseAdd(ModelElement(this), property);
}

void ModelElement::Impl::_inverseRemoveThis(Impl* other, meta::Property const& property) {
    if (other)
        other->inverseRemove(ModelElement(this), property);
}

bool ModelElement::Impl::_inverseContainsThis(Impl* other, meta::Property const& property) const {
    ModelElement const self(this);
    // The property's own values are asked first, and its proxies only if those do not hold this
    // element.
    return other &&
           (other->accessTo(property).holds(*other, self) || other->inverseContainsProxyTo(self, property));
}

void ModelElement::Impl::_convertToProxy(Impl* other, meta::Property const& property, ProxyId const& id) {
    // The proxy is made by the other element's model, because `checkCompatibleModel` lets an
    // element hold only proxies of its own model.
    if (other && other->isLive())
        other->accessTo(property).convertToProxy(*other, ModelElement(this), other->model().createProxy(id));
}

boost::optional<ProxyId> ModelElement::Impl::getProxyId() const {
    if (!isProxy() || !isValid())
        return boost::none;
    // The name is what the registry has for this proxy, whereas `getPersistentProxyId` gives the
    // name of the element's own model.
    return ProxyId(getMetaClass()->getQualifiedName(), getUuid(), model().registry().getModelNameOf(*this));
}

ProxyId ModelElement::Impl::getPersistentProxyId(bool withModelName) const {
    return {getMetaClass()->getQualifiedName(), getUuid(),
            boost::make_optional(withModelName, model().getName())};
}

void ModelElement::Impl::_basicAdd(ReferenceCollection* collection, ModelElement const& element) {
    collection->basicAdd(element);
}

void ModelElement::Impl::_basicRemove(ReferenceCollection* collection, ModelElement const& element) {
    collection->basicRemove(element);
}

void ModelElement::Impl::_basicClear(ReferenceCollection* collection) {
    collection->basicClear();
}

void ModelElement::Impl::_basicCopyValues(ReferenceCollection* collection,
                                          ReferenceCollection const* source) {
    source ? collection->basicCopyValues(*source) : collection->basicClear();
}

bool ModelElement::Impl::_basicContainsProxyTo(ReferenceCollection* collection, ModelElement const& element) {
    return collection->basicContainsProxyTo(element);
}

} // namespace rq::zero
