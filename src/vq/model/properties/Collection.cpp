/*
 * Gives reflection, opposites, destruction and undo their access to collections inside an element.
 * For undo, `save` fills the property's slot in the storage with an ownerless copy, or with null
 * if there was nothing to keep; `getSaved`, `equalsSaved` and `restore` all read null as empty.
 * Collections of elements must also deal with proxies and with the other ends of their references,
 * which primitive ones do not have.
 */
#include <vq/model/properties/Collection.hpp>

namespace rq::zero::internal {
namespace {

// A collection that is not a map yields no keys, so two of them compare as equal here.
std::vector<Value> keysOf(ReferenceCollection const& collection) {
    auto const* map = dynamic_cast<GenericMapInterface const*>(collection.getGenericInterface());
    return map ? map->genericKeys() : std::vector<Value>();
}

} // namespace

Value CollectionAccess::get(Element const& element, Tag const&) const {
    return Value::createCollectionReference(property(), m_collection(element));
}

// Refuses whatever the value is. `get` hands out the collection itself, and changes are made
// through that.
void StoredCollectionAccess::set(Element&, Value const&, Tag const&) const {
    refuse<rq0::messages::CannotAssignCollection>(property()->getQualifiedName());
}

void StoredCollectionAccess::save(Element const& element, Storage& storage) const {
    std::unique_ptr<AbstractOwnedCollection> copy;
    if (!holdsNothing(element)) {
        copy = createCopy();
        copy->copyContents(*findCollection(element));
    }
    // Assigned even when null, so that a copy from an earlier save does not survive.
    storage.savedCollection(property()) = std::move(copy);
}

Value StoredCollectionAccess::getSaved(Storage const& storage) const {
    // A reference needs a collection to refer to, so a null slot is filled with an empty one. The
    // storage keeps it, and the reference stays valid after the return.
    auto& copy = storage.savedCollection(property());
    if (!copy)
        copy = createCopy();
    return Value::createCollectionReference(property(), *copy);
}

bool StoredCollectionAccess::equalsSaved(Element const& element, Storage const& storage) const {
    auto const& copy = storage.savedCollection(property());
    // False means only that equality is not known. A primitive collection with a saved copy gets
    // false even if nothing changed.
    return copy ? isKnownToEqual(element, *copy) : holdsNothing(element);
}

void PrimitiveCollectionAccess::restore(Element& element, Storage const& storage) const {
    auto& values = static_cast<AbstractPrimitiveCollection&>(*findCollection(element));
    // Clearing comes first and without a condition, so a null copy leaves the collection empty.
    values.clear();
    if (auto const& copy = storage.savedCollection(property()))
        values.copyContents(*copy);
}

Value ElementCollectionAccess::get(Element const& element, Tag const& tag) const {
    if (tag.resolvesProxies())
        membersOf(element).resolveAll();
    return CollectionAccess::get(element, tag);
}

bool ElementCollectionAccess::holds(Element const& element, ModelElement const& other) const {
    return membersOf(element).stores(other);
}

void ElementCollectionAccess::inverseAdd(Element& element, ModelElement const& other) const {
    element.notifyModifying(property()->getIndex());
    Element::_basicAdd(&membersOf(element), other);
}

void ElementCollectionAccess::inverseRemove(Element& element, ModelElement const& other) const {
    Element::_basicRemove(&membersOf(element), other);
}

bool ElementCollectionAccess::containsProxyTo(Element const& element, ModelElement const& other) const {
    return Element::_basicContainsProxyTo(&membersOf(element), other);
}

void ElementCollectionAccess::convertToProxy(Element& element, ModelElement const& other,
                                             ModelElement const& proxy) const {
    // A proxy that the collection cannot hold is passed over, and `other` stays as it was.
    if (membersOf(element).canHold(proxy))
        membersOf(element).convertToProxy(other, proxy);
}

void ElementCollectionAccess::destroyContents(Element& element, bool announce, bool runHooks) const {
    // Includes proxies, so children that were never resolved are destroyed too. The collection is
    // cleared only after the loop has read it.
    for (ModelElement const& child : membersOf(element).getAllValuesAndProxies())
        child->destroyRecursively(announce, false, runHooks);
    Element::_basicClear(&membersOf(element));
}

void ElementCollectionAccess::disassociate(Element& element) const {
    ReferenceCollection& members = membersOf(element);
    // Without an opposite there is no other end to tell. Otherwise each member drops its reference
    // to this element first, while the members can still be listed, and then this side is cleared.
    if (!property()->getOpposite()) {
        members.removeAllMembers();
        return;
    }
    for (ModelElement const& member : members.getAllValues())
        element._inverseRemoveThis(member.get(), property()->getOpposite());
    Element::_basicClear(&members);
}

void ElementCollectionAccess::leaveProxiesAtOtherEnds(Element& element, boost::optional<ProxyId>& id) const {
    for (ModelElement const& member : membersOf(element).getAllValues())
        leaveProxyAt(member, element, id);
}

void ElementCollectionAccess::restore(Element& element, Storage const& storage) const {
    auto const& copy = storage.savedCollection(property());
    // The temporary empty collection lives until the end of the statement, long enough to be
    // copied from.
    membersOf(element).copyContents(copy ? *copy : *createCopy());
}

bool ElementCollectionAccess::holdsNothing(Element const& element) const {
    // `has` looks at the members alone. With no members but one unresolved proxy, it is false, yet
    // there is something to save.
    return !has(element) && membersOf(element).getAllValuesAndProxies().empty();
}

bool ElementCollectionAccess::isKnownToEqual(Element const& element, AbstractOwnedCollection& copy) const {
    auto& before = static_cast<ReferenceCollection&>(copy);
    ReferenceCollection const& now = membersOf(element);
    // Only single members are compared. Two members before and two now give false without a look
    // at them.
    if (before.countMembers() != 1 || now.countMembers() != 1)
        return false;
    // Resolved first, so that a saved proxy can match the element it stands for. The keys count as
    // well, since a map may hold the same element under a new key.
    before.resolveAll();
    return before.getAllValuesAndProxies() == now.getAllValuesAndProxies() && keysOf(before) == keysOf(now);
}

} // namespace rq::zero::internal
