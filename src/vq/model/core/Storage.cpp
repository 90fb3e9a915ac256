/*
 * Tracks which properties of one element have changed, and holds their saved values for reading
 * back or comparing. The changed bit decides where an old value comes from: the snapshot if it is
 * set, the live element if not. Single values and collections lie in two maps under the property's
 * index, and an entry appears when it is first asked for.
 */
#include <vq/model/collections/AbstractOwnedCollection.hpp>
#include <vq/model/core/Storage.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero {

using namespace rq0::messages;
using Changes = ModelElement::Impl::Changes;
using Storage = ModelElement::Impl::Storage;

void Changes::setChanged(unsigned long index, bool isChanged) {
    std::size_t const count = m_class->getStoredProperties().size();
    // With three stored properties, indexes 0 to 2 pass and 3 is refused.
    if (index >= count)
        refuse<PositionOutOfRange>(index, count);
    m_changed.set(index, isChanged);
}

std::vector<meta::Property> Changes::getChangedProperties() const {
    std::vector<meta::Property> changed = m_class->getStoredProperties();
    std::erase_if(changed, [&](meta::Property const& property) { return !isChanged(property->getIndex()); });
    return changed;
}

Storage::Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
                 unsigned long count)
    : Changes(uuid, model, metaClass, count) {}

Storage::~Storage() = default;

Value Storage::getOldValue(meta::Property const& property, ReflectionPrivateTag const& tag) const {
    if (!property || !getMetaClass()->isSubtypeOf(property->getOwningType()))
        meta::refuseProperty(property, getMetaClass());
    if (isChanged(property->getIndex()))
        return property->getAccess()->getSaved(*this);
    return getModel()->findElement(getUuid())->getPropertyValue(property, tag);
}

void Storage::revertUnchanged(Impl* element) {
    checkBelongsTo(this, element);
    // The list is a copy, so clearing bits on the way does not disturb the loop.
    for (meta::Property const& property : getChangedProperties())
        if (property->getAccess()->equalsSaved(*element, *this))
            setChanged(property->getIndex(), false);
}

void Storage::setOldContainer(ModelElement const& container, meta::Property const& feature) {
    m_oldContainer = container;
    m_oldContainmentFeature = feature;
}

Value& Storage::savedValue(meta::Property const& property) const {
    // An existing entry stays as it is; only a first access puts in the type's zero. Map nodes do
    // not move, so the reference outlasts later insertions.
    return m_values.try_emplace(property->getIndex(), ValueMeta(property->getType(), ValueKind::SINGLE))
        .first->second;
}

std::unique_ptr<AbstractOwnedCollection>& Storage::savedCollection(meta::Property const& property) const {
    // A first access inserts a null pointer, which reads as an empty collection.
    return m_collections[property->getIndex()];
}

void Storage::checkBelongsTo(Storage const* storage, Impl const* element) {
    // The UUID alone does not settle it: class and model must agree too, and a null on either side
    // is refused.
    if (!storage || !element || storage->getUuid() != element->getUuid() ||
        storage->getMetaClass() != element->getMetaClass() || storage->getModel() != element->getModel())
        refuse<InvalidValue>();
}

} // namespace rq::zero
