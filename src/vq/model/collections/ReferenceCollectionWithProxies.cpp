/*
 * Keeps the contents in two places: members, which a subclass stores through `store` and `drop`,
 * and a table of proxies keyed by id. Additions go to one or the other, and resolution moves an
 * entry from the table to the members if its place is free. Edits run inside `change` or an
 * `Operation`, with the checks that may refuse placed before them where possible. The `basic`
 * edits leave out `link` and `unlink`.
 */
#include <vq/model/collections/ReferenceCollectionWithProxies.hpp>

#include <algorithm>
#include <tuple>

namespace rq::zero {

using namespace rq0::messages;
using internal::Effect;

namespace {

ProxyId idOf(ModelElement const& proxy) {
    boost::optional<ProxyId> id = proxy->getProxyId();
    if (!id)
        refuse<InvalidValue>();
    return *std::move(id);
}

} // namespace

// Members

bool ReferenceCollectionWithProxies::prepareToInsert(ModelElement const& element) {
    if (!element)
        return false;
    // Comes before the split, so that a proxy has its model checked as well.
    checkCompatibleModel(element.get());
    if (element->isProxy())
        addProxy(element);
    return !element->isProxy();
}

[[gnu::flatten]] void ReferenceCollectionWithProxies::insertMember(ModelElement const& element) {
    // Checked before the change begins, so a refusal leaves nothing stored or linked.
    checkCircularContainment(element);
    change([&] {
        store(element, Effect::STRUCTURE);
        link(element);
    });
}

void ReferenceCollectionWithProxies::eraseMembers(std::vector<ModelElement> const& members) {
    change([&] {
        for (ModelElement const& member : members)
            unlink(member);
        for (ModelElement const& member : members)
            drop(member);
    });
}

void ReferenceCollectionWithProxies::removeMember(ModelElement const& element) {
    auto const heldOpen = holdModelsOpen(element);
    // A proxy is matched by its id in the table. Any other element must be stored, which `drop`
    // requires; if it is not, nothing happens.
    if (element->isProxy())
        removeProxy(element);
    else if (stores(element))
        eraseMembers({element});
}

void ReferenceCollectionWithProxies::clear() {
    change([&] {
        // `getAllValues` answers a separate vector, so upkeep that touches this collection cannot
        // disturb the loop. Proxies have no end to unlink.
        if (needsUpkeep())
            for (ModelElement const& member : getAllValues())
                unlink(member);
        dropMembers();
        // `dropMembers` leaves the table alone, so an empty one is exchanged for its contents.
        if (hasProxies())
            apply(internal::Exchange<ProxyTable>{m_proxies.get(), {}});
    });
}

void ReferenceCollectionWithProxies::basicAdd(ModelElement const& element) {
    checkStorable(element);
    change([&] {
        // An element whose place is taken is passed over without an error, though one of the wrong
        // type has raised by now.
        if (hasRoomFor(element))
            store(element, Effect::STRUCTURE);
    });
}

void ReferenceCollectionWithProxies::basicAddWithProxy(ModelElement const& element) {
    element->isProxy() ? addProxy(element) : basicAdd(element);
}

void ReferenceCollectionWithProxies::basicRemove(ModelElement const& element) {
    change([&] {
        if (stores(element))
            drop(element);
    });
}

void ReferenceCollectionWithProxies::basicClear() {
    change([&] { dropMembers(); });
}

void ReferenceCollectionWithProxies::basicCopyValues(ReferenceCollection const& other) {
    auto const& source = sameKind<ReferenceCollectionWithProxies>(other);
    // Copied before the change begins, so a copy that throws leaves this collection as it was.
    auto proxies = source.m_proxies ? std::make_unique<ProxyTable>(*source.m_proxies) : nullptr;
    change([&] {
        copyMembers(source);
        // The pointer itself is exchanged: if the source has no table, this collection ends with
        // none. Skipped only when neither has one.
        if (proxies || m_proxies)
            apply(internal::Exchange<std::unique_ptr<ProxyTable>>{&m_proxies, std::move(proxies)});
    });
}

void ReferenceCollectionWithProxies::release() noexcept {
    releaseMembers();
    m_proxies.reset();
}

// Proxies

std::vector<ModelElement> ReferenceCollectionWithProxies::getAllValuesAndProxies() const {
    std::vector<ModelElement> elements = getAllValues();
    if (hasProxies())
        for (auto const& [id, proxy] : *m_proxies)
            elements.push_back(proxy);
    return elements;
}

void ReferenceCollectionWithProxies::addProxy(ModelElement const& proxy) {
    checkStorable(proxy);
    if (idOf(proxy).modelName && getCollectionProperty() && getCollectionProperty()->getIsModelLocal())
        refuse<CannotCreateCrossModelAssociation>();
    change([&] { storeProxy(proxy); });
}

void ReferenceCollectionWithProxies::removeProxy(ModelElement const& proxy) {
    // Read before the table is looked at, so a handle without an id raises even when no proxy is
    // stored.
    ProxyId const id = idOf(proxy);
    if (!m_proxies)
        return;
    change([&] {
        if (m_proxies->contains(id))
            apply(ProxyEntry::removal(*m_proxies, id));
    });
}

bool ReferenceCollectionWithProxies::storeProxy(ModelElement const& proxy, Effect effect) {
    // The table may stay empty if `idOf` then refuses, which is why `hasProxies` tests for
    // emptiness as well as for null.
    if (!m_proxies)
        m_proxies = std::make_unique<ProxyTable>();
    ProxyId const id = idOf(proxy);
    if (m_proxies->contains(id))
        return false;
    apply(ProxyEntry::insertion(*m_proxies, id, proxy), effect);
    return true;
}

bool ReferenceCollectionWithProxies::resolveAdd(ModelElement const& element) {
    checkStorable(element);
    if (element->isProxy())
        return storeProxy(element, Effect::NONE);
    if (!hasRoomFor(element))
        return false;
    store(element, Effect::NONE);
    return true;
}

// The entry must exist. Callers may pass the key that lives in the table, so `id` must not be read
// after the removal.
void ReferenceCollectionWithProxies::takeProxysPlace(ProxyId const& id, ModelElement const& target) {
    Operation operation(*this);
    store(target, Effect::NONE);
    apply(ProxyEntry::removal(*m_proxies, id), Effect::NONE);
    operation.commit();
}

void ReferenceCollectionWithProxies::resolveProxies(bool localOnly) {
    // Full resolution needs an owner, while local resolution also works without one.
    if (!hasProxies() || (!localOnly && !getOwner()))
        return;
    // Targets are gathered first because taking a place erases from the table, which would upset a
    // loop over it. Pointers to the keys hold, as an `unordered_map` keeps its other nodes in
    // place when one is erased.
    std::vector<std::pair<ProxyId const*, ModelElement>> found;
    for (auto const& [id, proxy] : *m_proxies)
        if (ModelElement target = findTarget(proxy, localOnly))
            found.emplace_back(&id, std::move(target));
    // Two elements may want one key. Which gets it must not depend on how the table came to be filled.
    std::ranges::sort(found, {}, [](auto const& entry) {
        return std::tie(entry.first->uuid, entry.first->className, entry.first->modelName);
    });

    // Only local resolution outside a containment skips `claim`.
    bool const needsConsent = !localOnly || isComposite();
    for (auto const& [id, target] : found) {
        // Asked anew for each target, since an earlier one may have taken the place. If uuids 1
        // and 2 resolve to rivals for one key, 1 is stored first, then 2 finds no room and its
        // proxy stays in the table.
        if (!hasRoomFor(target))
            continue;
        Operation operation(*this);
        if (!needsConsent || claim(target))
            takeProxysPlace(*id, target);
        operation.commit();
    }
}

bool ReferenceCollectionWithProxies::basicContainsProxyTo(ModelElement const& element) {
    // An element that is already stored has no room either, so the answer is then false and no
    // proxy is resolved.
    if (!hasProxies() || !canHold(element) || !hasRoomFor(element))
        return false;
    auto const entry = std::ranges::find_if(
        *m_proxies, [&](auto const& candidate) { return findTarget(candidate.second, false) == element; });
    if (entry == m_proxies->end())
        return false;
    takeProxysPlace(entry->first, element);
    return true;
}

boost::optional<ProxyId> ReferenceCollectionWithProxies::findEntryFor(ModelElement const& element) const {
    // Needs a table and an owner, which `replaceProxy` has checked. The id is tried as given, then
    // without its model name if element and owner share a model. So a proxy stored without a model
    // name is missed by the first lookup and found by the second.
    ProxyId id = element->getPersistentProxyId(true);
    // A proxy need not name the model that holds it.
    if (!m_proxies->contains(id) && &element->model() == &getOwner()->model())
        id.modelName.reset();
    return boost::make_optional(m_proxies->contains(id), id);
}

// The index goes unused, as the table has no order. Unlike resolution, this also links the
// element, so the model and cycle checks come first.
void ReferenceCollectionWithProxies::replaceProxy(ModelElement const& element, unsigned long) {
    if (!hasProxies() || !getOwner() || !element.isLive())
        return;
    boost::optional<ProxyId> const id = findEntryFor(element);
    if (!id || !canHold(element) || !hasRoomFor(element))
        return;
    checkCompatibleModel(element.get());
    checkCircularContainment(element);
    Operation operation(*this);
    takeProxysPlace(*id, element);
    link(element);
    operation.commit();
}

void ReferenceCollectionWithProxies::convertToProxy(ModelElement const& element, ModelElement const& proxy) {
    if (!stores(element))
        return;
    // The answer is ignored: if a proxy with this id is there already, it stays and the element
    // still leaves. The other end is not unlinked.
    storeProxy(proxy);
    drop(element);
}

} // namespace rq::zero
