/*
 * Handles the child's end of a containment, where an element has one recorded container, shared by
 * all its container references. `setContainer` starts from the child: it checks, changes the
 * child's part and then tells the container. `inverseAdd` and `inverseRemove` change the child's
 * part alone. Undo saves the container together with the feature that holds the child.
 */
#include <vq/model/properties/ContainerReference.hpp>
#include <vq/model/properties/Reference.hpp>

namespace rq::zero::internal {
namespace {

using Element = ModelElement::Impl;

// Null passes, since it means taking the child out of its container. If A contains B, moving A
// into B fails the last check.
void checkCanContain(ModelElement const& container, Element const& child, meta::Property const& property) {
    if (container.isNull())
        return;
    if (!container.isLive())
        refuse<rq0::messages::InvalidContainer>();
    container->checkCompatibleModel(&child, property->getOpposite());
    child.checkCircularContainment(container);
}

/// The child's own part of a move.
void changeContainer(Element& child, meta::Property const& property, ModelElement const& container) {
    child.notifyModifying(property->getIndex());
    // The child leaves its old container while that is still recorded, because the next step
    // overwrites it.
    child.makeUncontained();
    basicSetContainer(child, property, container);
}

} // namespace

void setContainer(Element& child, meta::Property const& property, ModelElement const& container) {
    child.checkModifiable();
    // A child held through another property counts as having no container here. Setting this
    // property to null then returns at once and leaves the child where it is.
    if (getContainer<ModelElement>(child, property->getIndex()) == container)
        return;
    // Checked before the transaction begins, so a refusal leaves nothing to undo.
    checkCanContain(container, child, property);

    Transaction transaction(child.model());
    changeContainer(child, property, container);
    child._inverseAddThis(container.get(), property->getOpposite(), true);
    transaction.commit();
}

void basicSetContainer(Element& child, meta::Property const& property, ModelElement const& container) {
    // A proxy takes no container of its own: it would lose it when it resolves.
    child.checkModifiable();
    child.basicSetContainer(container.get(), property->getOpposite(), property->getIndex());
}

Value ContainerReferenceAccess::get(Element const& element, Tag const&) const {
    return Value::createElementValue(property(), follow(element));
}

void ContainerReferenceAccess::set(Element& element, Value const& value, Tag const&) const {
    setContainer(element, property(), elementFor(property(), value));
}

ModelElement ContainerReferenceAccess::follow(Element const& element) const {
    return getContainer<ModelElement>(element, property()->getIndex());
}

// Skips the container checks of `setContainer` and does not call back to `other`. That the child
// is modifiable is still checked on the way.
[[gnu::flatten]] void ContainerReferenceAccess::inverseAdd(Element& element,
                                                           ModelElement const& other) const {
    changeContainer(element, property(), other);
}

// The other element is ignored: whichever container is recorded is cleared.
void ContainerReferenceAccess::inverseRemove(Element& element, ModelElement const&) const {
    element.notifyModifying(property()->getIndex());
    basicSetContainer(element, property(), {});
}

void ContainerReferenceAccess::save(Element const& element, Storage& storage) const {
    storage.setOldContainer(element.container(), element.containmentFeature());
}

Value ContainerReferenceAccess::getSaved(Storage const& storage) const {
    // The saved container may have held the element through a different property, and then this
    // one had no value.
    bool const wasHeld = storage.getOldContainmentFeature() == property()->getOpposite();
    return Value::createElementValue(property(), wasHeld ? storage.getOldContainer() : ModelElement());
}

bool ContainerReferenceAccess::equalsSaved(Element const& element, Storage const& storage) const {
    // Both parts count, since a move between two features of the same container changes only the
    // feature.
    return storage.getOldContainer() == element.container() &&
           storage.getOldContainmentFeature() == element.containmentFeature();
}

void ContainerReferenceAccess::restore(Element& element, Storage const& storage) const {
    // By now the saved container may lie inside this element, so this is checked before anything
    // is put back.
    element.checkCircularContainment(storage.getOldContainer());
    element.basicSetContainer(storage.getOldContainer().get(), storage.getOldContainmentFeature());
}

} // namespace rq::zero::internal
