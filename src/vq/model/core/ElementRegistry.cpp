/*
 * Keeps the live elements of a model in two intrusive lists: those already in the UUID index, and
 * those still waiting for it. An element passes through identify first, then toggleLife links it
 * among the waiting ones, and find moves all of these into the index before it searches. Toggling
 * again takes the element out, so one call serves creation, destruction and their reversal. At the
 * end releaseAll empties lists and index before it lets the first element go.
 */
#include <vq/model/core/ElementRegistry.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

#include <algorithm>

namespace rq::zero::internal {

void ElementRegistry::identify(Element& element) {
    // A generated UUID is taken without a search, so only one that was given brings the index up
    // to date.
    if (element.m_uuid == boost::uuids::uuid{})
        element.m_uuid = m_generateUuid();
    else if (find(element.m_uuid))
        refuse<rq0::messages::DuplicateUuid>(uuidToText(element.m_uuid));
    element.m_serial = m_nextSerial++;
}

void ElementRegistry::toggleLife(Element& element) noexcept {
    element.m_isValid = !element.m_isValid;
    if (element.m_isValid) {
        element.addRef();
        m_unindexed.push_back(element);
        return;
    }
    // The flag is cleared here because an element that comes back starts among the unindexed
    // again.
    if (std::exchange(element.m_isIndexed, false)) {
        m_index.erase(element.m_uuid);
        m_indexed.erase(List::s_iterator_to(element));
    } else {
        m_unindexed.erase(List::s_iterator_to(element));
    }
    // Comes last, since it may free the element, which must be unlinked by then.
    element.removeRef();
}

ElementRegistry::Element* ElementRegistry::find(boost::uuids::uuid const& uuid) {
    while (!m_unindexed.empty()) {
        Element& element = m_unindexed.front();
        // If this runs out of memory, the element is still first in the waiting list, and the next
        // search starts with it.
        m_index.emplace(element.m_uuid, &element);
        m_unindexed.pop_front();
        m_indexed.push_back(element);
        element.m_isIndexed = true;
    }
    auto const entry = m_index.find(uuid);
    return entry == m_index.end() ? nullptr : entry->second;
}

std::vector<ModelElement> ElementRegistry::list() const {
    std::vector<ModelElement> elements;
    elements.reserve(m_indexed.size() + m_unindexed.size());
    for (List const* part : {&m_indexed, &m_unindexed})
        for (Element const& element : *part)
            elements.emplace_back(&element);

    // Only an element that came back from destruction is out of place.
    auto const serialOf = [](ModelElement const& element) { return element.get()->m_serial; };
    // With serials 0, 1 and 2, destroying 0 and undoing that leaves 1, 2, 0, which the sort turns
    // back into 0, 1, 2.
    if (!std::ranges::is_sorted(elements, {}, serialOf))
        std::ranges::sort(elements, {}, serialOf);
    return elements;
}

void ElementRegistry::addProxy(Element& proxy, boost::optional<std::u16string> const& modelName) {
    // Comes before the flags, so a failed insertion leaves the element unmarked.
    m_proxies.emplace(&proxy, modelName);
    proxy.m_isProxy = true;
    proxy.m_isValid = true;
}

boost::optional<std::u16string> const& ElementRegistry::getModelNameOf(Element const& proxy) const {
    return m_proxies.at(const_cast<Element*>(&proxy));
}

bool ElementRegistry::leaveProxiesBehind() noexcept {
    try {
        for (ModelElement const& element : list()) {
            boost::optional<ProxyId> id;
            element->convertReferencesToProxies(true, id);
        }
        return true;
    } catch (std::exception const&) {
        return false;
    }
}

void ElementRegistry::releaseDestroyed() noexcept {
    for (List* part : {&m_indexed, &m_unindexed})
        for (Element& element : *part)
            for (meta::Property const& relation : element.getMetaClass().get()->getRelations())
                if (relation.get()->getOpposite())
                    relation.get()->getAccess()->releaseDestroyed(element);
}

void ElementRegistry::releaseAll() noexcept {
    // The invalidation hook may read the model meanwhile, and finds it empty, not half freed.
    List closing;
    closing.splice(closing.end(), m_indexed);
    closing.splice(closing.end(), m_unindexed);
    m_index.clear();

    for (auto const& [proxy, modelName] : m_proxies)
        proxy->release();

    // An element is freed only after it has let go of all others, so no destructor leads to another.
    closing.clear_and_dispose([](Element* element) {
        element->release();
        element->removeRef();
    });
}

} // namespace rq::zero::internal
