// An element's properties and operations, reached through their meta objects.

#include <vq/model/core/ModelElementImpl.hpp>
#include <vq/model/core/Storage.hpp>
#include <vq/model/meta/Invoker.hpp>
#include <vq/model/meta/Operation.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero {

using Tag = ModelElement::Impl::ReflectionPrivateTag;

// Constant initialization makes these tags usable from static initializers elsewhere, whatever
// order those run in.
constinit Tag const Tag::PUBLIC_ACCESS(true);
constinit Tag const Tag::IN_MEMORY_ONLY(false);
constinit Tag const Tag::NO_PROXY_RESOLVE(false);

internal::PropertyAccess const& ModelElement::Impl::accessTo(meta::Property const& property) const {
    // The null test comes first because the other two read the property. A property of an
    // unrelated class is refused here, before its access could treat this element as something it
    // is not.
    if (!property || !isInstanceOf(property->getOwningType()) || !property->getAccess())
        meta::refuseProperty(property, getMetaClass());
    return *property->getAccess();
}

meta::Property ModelElement::Impl::getPropertyByIndex(unsigned long index) const {
    auto const& properties = getMetaClass()->getStoredProperties();
    // An index past the end gives a null property instead of raising, and `copyValue` relies on
    // that to save nothing.
    return index < properties.size() ? properties[index] : meta::Property();
}

Value ModelElement::Impl::getPropertyValue(meta::Property const& property, Tag const& tag) const {
    return accessTo(property).get(*this, tag);
}

void ModelElement::Impl::setPropertyValue(meta::Property const& property, Value const& value,
                                          Tag const& tag) {
    accessTo(property).set(*this, value, tag);
}

bool ModelElement::Impl::hasPropertyValue(meta::Property const& property, Tag const&) const {
    return accessTo(property).has(*this);
}

boost::optional<Value> ModelElement::Impl::invoke(meta::Operation const& operation,
                                                  std::vector<Value> const& arguments) {
    if (!operation->getInvoker())
        refuse<rq0::messages::NoSuchOperation>(operation->getName(), getMetaClass()->getQualifiedName());
    // The temporary handle keeps this element's memory until the invoker returns, even if the
    // operation drops the others.
    return operation->getInvoker()->invoke(ModelElement(this), arguments);
}

ModelElement::Impl::Changes* ModelElement::Impl::createChanges() const {
    // Passes the highest index that `getPropertyByIndex` accepts, not the count: 5 stored
    // properties give 4.
    return new Changes(getUuid(), getModel(), getMetaClass(),
                       getMetaClass()->getStoredProperties().size() - 1);
}

void ModelElement::Impl::copyValue(Storage* storage, unsigned long index) const {
    Storage::checkBelongsTo(storage, this);
    if (meta::Property const property = getPropertyByIndex(index))
        accessTo(property).save(*this, *storage);
}

void ModelElement::Impl::copyStateFromStorage(Storage* storage) {
    Storage::checkBelongsTo(storage, this);
    checkModifiable();
    // Makes the restore all or nothing. If one property raises, the scope's destructor puts back
    // those already restored; without the final `commit` it would put back all of them. The
    // storage and the element are checked beforehand, so a refusal there opens no scope.
    internal::ChangeScope scope(&model().group());
    for (meta::Property const& property : storage->getChangedProperties())
        accessTo(property).restore(*this, *storage);
    scope.commit();
}

} // namespace rq::zero
