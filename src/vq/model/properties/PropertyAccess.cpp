/*
 * Gives a kind of property its default behaviour: writes are refused, and snapshots go through the
 * virtual `get`, so a subclass that overrides only `get` is still saved and compared.
 */
#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero::internal {

void PropertyAccess::set(Element&, Value const&, Tag const&) const {
    refuse<rq0::messages::CannotSetReadOnlyProperty>(m_property->getQualifiedName());
}

void PropertyAccess::save(Element const& element, Storage& storage) const {
    storage.savedValue(m_property) = get(element, Tag::IN_MEMORY_ONLY);
}

Value PropertyAccess::getSaved(Storage const& storage) const {
    return storage.savedValue(m_property);
}

bool PropertyAccess::equalsSaved(Element const& element, Storage const& storage) const {
    return getSaved(storage) == get(element, Tag::IN_MEMORY_ONLY);
}

void PropertyAccess::leaveProxyAt(ModelElement const& other, Element& element,
                                  boost::optional<ProxyId>& id) const {
    if (!other.isLive() || &other->model() == &element.model())
        return;
    // Fetched for the first other end that needs it, then kept in the caller's optional for later
    // calls.
    if (!id)
        id = element._getPersistentProxyId();
    element._convertToProxy(other.get(), m_property->getOpposite(), *id);
}

} // namespace rq::zero::internal
