#include <vq/model/collections/ReferenceCollection.hpp>

namespace rq::zero {

using namespace rq0::messages;

ReferenceCollection::ReferenceCollection(ModelElement::Impl* owner, meta::Property const& property,
                                         meta::Property const& opposite)
    : AbstractOwnedCollection(owner, property), m_isTwoWay(opposite) {
    if (opposite && opposite != property->getOpposite())
        refuse<InvalidValue>();
}

GenericCollectionInterface* ReferenceCollection::getGenericInterface() const {
    if (!m_genericInterface)
        m_genericInterface = const_cast<ReferenceCollection*>(this)->createGenericInterface();
    return m_genericInterface.get();
}

void ReferenceCollection::genericAdd(ModelElement const& element) {
    if (admits(element))
        addMember(element);
}

void ReferenceCollection::genericRemove(ModelElement const& element) {
    if (admits(element))
        removeMember(element);
}

ModelElement ReferenceCollection::resolveProxy(ModelElement const& proxy) const {
    return proxy ? proxy->model().resolveProxy(getOwner(), proxy) : proxy;
}

void ReferenceCollection::checkCompatibleModel(ModelElement::Impl const* element) const {
    if (getOwner())
        getOwner()->checkCompatibleModel(element, getCollectionProperty());
}

bool ReferenceCollection::admits(ModelElement const& element) const {
    if (element)
        checkStorable(element);
    return static_cast<bool>(element);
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
    if (getOwner() && isComposite() && getOwner()->isWithin(*element.get()))
        refuse<CircularContainment>();
}

void ReferenceCollection::link(ModelElement const& element) {
    if (!needsUpkeep())
        return;
    if (m_isTwoWay)
        getOwner()->_inverseAddThis(element.get(), getOppositeProperty(), false);
    else
        getOwner()->_setContainedByThis(element.get(), getCollectionProperty());
}

void ReferenceCollection::unlink(ModelElement const& element) {
    if (!needsUpkeep())
        return;
    if (m_isTwoWay)
        getOwner()->_inverseRemoveThis(element.get(), getOppositeProperty());
    else if (element->basicContainer() == getOwner())
        ModelElement::Impl::_basicSetUncontained(element.get());
}

ModelElement ReferenceCollection::findTarget(ModelElement const& proxy, bool localOnly) const {
    if (!proxy || (getOwner() && !getOwner()->isLive()) || (localOnly && proxy->getProxyId()->modelName))
        return {};
    ModelElement target = resolveProxy(proxy);
    return target.isLive() && canHold(target) ? target : ModelElement();
}

bool ReferenceCollection::claim(ModelElement const& target) {
    if (isComposite())
        return !getOwner() || getOwner()->adopt(*target.get(), getCollectionProperty());
    return !m_isTwoWay ||
           (getOwner() && getOwner()->_inverseContainsThis(target.get(), getOppositeProperty()));
}

} // namespace rq::zero
