#include <vq/model/collections/ReferenceCollectionWithProxies.hpp>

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
    checkCompatibleModel(element.get());
    if (element->isProxy())
        addProxy(element);
    return !element->isProxy();
}

void ReferenceCollectionWithProxies::insertMember(ModelElement const& element) {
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
        if (members.size() == countMembers()) {
            dropMembers();
            return;
        }
        for (ModelElement const& member : members)
            drop(member);
    });
}

void ReferenceCollectionWithProxies::removeMember(ModelElement const& element) {
    if (element->isProxy())
        removeProxy(element);
    else if (stores(element))
        eraseMembers({element});
}

void ReferenceCollectionWithProxies::clear() {
    Operation operation(*this);
    eraseMembers(getAllValues());
    exchangeProxies(nullptr);
    operation.commit();
}

void ReferenceCollectionWithProxies::basicAdd(ModelElement const& element) {
    checkStorable(element);
    change([&] {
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
    checkSameKind(other);
    auto const& source = static_cast<ReferenceCollectionWithProxies const&>(other);
    change([&] {
        copyMembers(source);
        exchangeProxies(source.hasProxies() ? std::make_unique<ProxyTable>(*source.m_proxies) : nullptr);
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
    ProxyId const id = idOf(proxy);
    if (!m_proxies)
        return;
    change([&] {
        if (m_proxies->contains(id))
            apply(ProxyEntry::removal(*m_proxies, id));
    });
}

void ReferenceCollectionWithProxies::storeProxy(ModelElement const& proxy) {
    if (!m_proxies)
        m_proxies = std::make_unique<ProxyTable>();
    if (ProxyId const id = idOf(proxy); !m_proxies->contains(id))
        apply(ProxyEntry::insertion(*m_proxies, id, proxy));
}

void ReferenceCollectionWithProxies::exchangeProxies(std::unique_ptr<ProxyTable> proxies) {
    if (proxies || hasProxies())
        apply(internal::Exchange<std::unique_ptr<ProxyTable>>{&m_proxies, std::move(proxies)});
}

bool ReferenceCollectionWithProxies::resolveAdd(ModelElement const& element) {
    checkStorable(element);
    if (!hasRoomFor(element))
        return false;
    store(element, Effect::NONE);
    return true;
}

bool ReferenceCollectionWithProxies::takeProxysPlace(ProxyId const& id, ModelElement const& target) {
    Operation operation(*this);
    if (!resolveAdd(target))
        return false;
    apply(ProxyEntry::removal(*m_proxies, id), Effect::NONE);
    operation.commit();
    return true;
}

void ReferenceCollectionWithProxies::resolveProxies(bool localOnly) {
    if (!hasProxies() || (!localOnly && !getOwner()))
        return;
    for (auto const& [id, proxy] : ProxyTable(*m_proxies)) {
        ModelElement const target = findTarget(proxy, localOnly);
        if (!target)
            continue;
        Operation operation(*this);
        bool const needsNoConsent = localOnly && !isComposite();
        if ((needsNoConsent || claim(target)) && takeProxysPlace(id, target))
            operation.commit();
    }
}

bool ReferenceCollectionWithProxies::basicContainsProxyTo(ModelElement const& element) {
    if (element && hasProxies())
        for (auto const& [id, proxy] : *m_proxies)
            if (findTarget(proxy, false) == element)
                return takeProxysPlace(ProxyId(id), element);
    return false;
}

void ReferenceCollectionWithProxies::replaceProxy(ModelElement const& element, unsigned long) {
    if (!hasProxies() || !getOwner() || !element.isLive())
        return;
    ProxyId const id = element->getPersistentProxyId(&element->model() != &getOwner()->model());
    if (!m_proxies->contains(id))
        return;
    checkCompatibleModel(element.get());
    checkCircularContainment(element);
    Operation operation(*this);
    if (takeProxysPlace(id, element))
        link(element);
    operation.commit();
}

void ReferenceCollectionWithProxies::convertToProxy(ModelElement const& element, ModelElement const& proxy) {
    if (!stores(element))
        return;
    storeProxy(proxy);
    drop(element);
}

} // namespace rq::zero
