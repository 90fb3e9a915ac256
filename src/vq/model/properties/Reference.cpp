/*
 * Reads and changes single references while keeping the other end in step. A read goes through
 * `resolveReference` only when the field holds something that is not live, and may then rewrite
 * the field without counting as a change. A write through `setReference` checks first, then
 * unlinks the old target, changes the field and links the new target in one transaction. The
 * inverse and basic operations touch this end alone, or let go of an old partner, so that two
 * linked ends do not call each other forever.
 */
#include <vq/model/core/Edits.hpp>
#include <vq/model/properties/Reference.hpp>

namespace rq::zero::internal {
namespace {

using Element = ModelElement::Impl;

/// Changes how the field is stored but not what it means, which a const getter may do.
void restate(Element const& owner, ModelElement const& field, ModelElement const& target) {
    const_cast<Element&>(owner).apply(Exchange<ModelElement>{&const_cast<ModelElement&>(field), target},
                                      Effect::NONE);
}

bool agreesToResolve(Element const& owner, meta::Property const& property, Element& target) {
    // With an opposite, the target must hold this element too. Without one, a composite must be
    // able to adopt the target, and a plain reference agrees at once.
    if (property->getOpposite())
        return owner._inverseContainsThis(&target, property->getOpposite());
    return !property->getIsComposite() || const_cast<Element&>(owner).adopt(target, property);
}

void unlinkTarget(Element& owner, meta::Property const& property, ModelElement const& target) {
    // An opposite end is told to let go. A composite without one has only the target's note of its
    // container to clear.
    if (property->getOpposite())
        owner._inverseRemoveThis(target.get(), property->getOpposite());
    else if (property->getIsComposite())
        Element::_basicSetUncontained(target.get());
}

void linkTarget(Element& owner, meta::Property const& property, ModelElement const& target) {
    if (property->getOpposite())
        owner._inverseAddThis(target.get(), property->getOpposite(), true);
    else if (property->getIsComposite() && target)
        owner._setContainedByThis(target.get(), property);
}

} // namespace

ModelElement resolveReference(Element const& owner, unsigned long index, ModelElement const& field) {
    if (!owner.isLive())
        return field;
    Model::Impl& model = owner.model();
    // The caller has ruled out null, so a handle that tests false here is a destroyed element.
    if (!field) {
        if (&field->model() == &model)
            return field;
        // In caller code the field is left as it is, but the answer is null all the same.
        if (!model.group().log().isInCallerCode())
            restate(owner, field, {});
        return {};
    }
    if (ModelElement const target = model.resolveProxy(&owner, field); target.isLive()) {
        // Adopting the target may change it as well as this field, so both go into one scope.
        ChangeScope bothEnds(&model.group());
        if (agreesToResolve(owner, owner.getPropertyByIndex(index), *target.get()))
            restate(owner, field, target);
        bothEnds.commit();
    }
    // Read again after `restate`: this is the target if it agreed, and otherwise still the proxy.
    return field;
}

[[gnu::flatten]] void setReference(Element& owner, meta::Property const& property, ModelElement& field,
                                   ModelElement const& target) {
    owner.checkModifiable();
    // The comparison resolves a stored proxy, so setting the element that the proxy stands for
    // ends here once the two agree.
    if (getReference<ModelElement>(owner, property->getIndex(), field) == target)
        return;
    // The checks come before the transaction, so a refused target leaves both ends untouched.
    owner.checkCompatibleModel(target.get(), property);
    if (property->getIsComposite() && target)
        target->checkCircularContainment(ModelElement(&owner));

    Transaction transaction(owner.model());
    owner.notifyModifying(property->getIndex());
    // Must precede the change of the field, which is passed by reference and would otherwise
    // already name the new target.
    unlinkTarget(owner, property, field);
    basicSetReference(owner, field, target);
    linkTarget(owner, property, target);
    transaction.commit();
}

void basicSetReference(Element& owner, ModelElement& field, ModelElement const& target) {
    // Setting an equal value applies no edit.
    if (field != target)
        owner.apply(Exchange<ModelElement>{&field, target});
}

ModelElement elementFor(meta::Property const& property, Value const& value) {
    auto element = value.getValue<ModelElement>();
    // The declared type of the value is tested even when the element is null, so a null of an
    // unrelated type is refused too.
    bool const fits = isSubtype(value.getType(), cast<meta::Class>(property->getType())) &&
                      (element.isNull() || element->isInstanceOf(property->getType()));
    if (!fits)
        refuse<rq0::messages::CannotCastIncompatibleTypes>(value.getType()->getQualifiedName());
    return element;
}

Value ReferenceAccess::get(Element const& element, Tag const& tag) const {
    return Value::createElementValue(property(), tag.resolvesProxies() ? follow(element) : m_field(element));
}

void ReferenceAccess::set(Element& element, Value const& value, Tag const& tag) const {
    // Converted first, so that a value of the wrong type raises before anything changes.
    ModelElement const target = elementFor(property(), value);
    ModelElement& field = m_field(element);
    element.checkModifiable();
    ChangeScope scope(&element.model().group());
    // Without this, the comparison in `setReference` would resolve the stored proxy, which the tag
    // rules out. Once cleared, the field is null and compares without resolving. The scope joins
    // both steps.
    if (!tag.resolvesProxies() && target.isLive() && field && field->isProxy()) {
        unlinkTarget(element, property(), field);
        basicSetReference(element, field, {});
    }
    setReference(element, property(), field, target);
    scope.commit();
}

ModelElement ReferenceAccess::follow(Element const& element) const {
    return getReference<ModelElement>(element, property()->getIndex(), m_field(element));
}

void ReferenceAccess::inverseAdd(Element& element, ModelElement const& other) const {
    element.notifyModifying(property()->getIndex());
    // The old partner lets go before it is overwritten: if this end holds a and c is added, a must
    // stop pointing here, or it would keep a one-sided link.
    if (property()->getOpposite())
        unlinkTarget(element, property(), m_field(element));
    basicSetReference(element, m_field(element), other);
}

void ReferenceAccess::inverseRemove(Element& element, ModelElement const&) const {
    element.notifyModifying(property()->getIndex());
    basicDisassociate(element);
}

bool ReferenceAccess::containsProxyTo(Element const& element, ModelElement const& other) const {
    ModelElement const& field = m_field(element);
    // A proxy that stands for `other` is replaced by it on the spot, so the final comparison finds
    // it.
    if (field != other && element.model().peekResolveProxy(&element, field) == other)
        restate(element, field, other);
    return field == other;
}

void ReferenceAccess::convertToProxy(Element& element, ModelElement const& other,
                                     ModelElement const& proxy) const {
    // A proxy of an unsuitable class is not stored, and the field keeps what it had.
    if (holds(element, other) && proxy->isInstanceOf(property()->getType()))
        restate(element, m_field(element), proxy);
}

void ReferenceAccess::destroyContents(Element& element, bool announce, bool runHooks) const {
    // A handle of its own, since destroying the child may change the field.
    ModelElement const child = m_field(element);
    if (!child)
        return;
    element.notifyModifying(property()->getIndex());
    child->destroyRecursively(announce, false, runHooks);
    // A destroyed child tests false and has no end left to clear; one that still tests true must
    // be unlinked.
    if (child)
        unlinkTarget(element, property(), child);
    basicDisassociate(element);
}

void ReferenceAccess::disassociate(Element& element) const {
    // Takes the full path, with its checks and the other end, unlike `basicDisassociate`.
    setReference(element, property(), m_field(element), {});
}

void ReferenceAccess::basicDisassociate(Element& element) const {
    basicSetReference(element, m_field(element), {});
}

void ReferenceAccess::leaveProxiesAtOtherEnds(Element& element, boost::optional<ProxyId>& id) const {
    leaveProxyAt(m_field(element), element, id);
}

void ReferenceAccess::releaseDestroyed(Element& element) const noexcept {
    // A live element or a proxy tests true and stays; only a null or destroyed one is let go.
    if (!m_field(element))
        release(element);
}

Value ReferenceAccess::getSaved(Storage const& storage) const {
    return Value::createElementValue(property(), saved(storage));
}

void ReferenceAccess::restore(Element& element, Storage const& storage) const {
    // Only this field goes back; the other end is not told.
    basicSetReference(element, m_field(element), saved(storage));
}

} // namespace rq::zero::internal
