#pragma once

#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/collections/TypedReferenceCollection.hpp>

#include <memory>
#include <unordered_map>

namespace rq::zero {

/// A collection that cannot place a proxy among its members, as a set or a keyed map cannot, and so keeps its
/// proxies in a table beside them. They count for neither its size nor `empty`.
class ReferenceCollectionWithProxies : public ReferenceCollection {
public:
    /// Of two proxies with one id, the first stays. Raises `CannotCreateCrossModelAssociation` for a proxy
    /// into another model where the property is model-local.
    void addProxy(ModelElement const& proxy);

    /// Removes the entry with the id of `proxy`.
    void removeProxy(ModelElement const& proxy);

    /// Removes the members, with upkeep of their other ends, and the proxies.
    void clear();

    /// The members, then the proxies.
    std::vector<ModelElement> getAllValuesAndProxies() const final;
    void replaceProxy(ModelElement const& element, unsigned long index) final;

    void basicAdd(ModelElement const& element) final;
    void basicAddWithProxy(ModelElement const& element) final;
    void basicRemove(ModelElement const& element) final;
    /// Keeps the proxies.
    void basicClear() final;
    void basicCopyValues(ReferenceCollection const& other) final;
    bool basicContainsProxyTo(ModelElement const& element) final;

    /// Stores what a proxy resolved to, with no notice and no upkeep. False if its place is taken. A proxy
    /// goes to the table, unless one with its id is there.
    bool resolveAdd(ModelElement const& element);

protected:
    using ReferenceCollection::ReferenceCollection;

    // The edits of the members, and all that a set or a map has to supply.

    /// Whether neither `element` nor a rival for its place is stored.
    virtual bool hasRoomFor(ModelElement const& element) const = 0;
    /// `element` must not be stored yet.
    virtual void store(ModelElement const& element, internal::Effect effect) = 0;
    /// `element` must be stored.
    virtual void drop(ModelElement const& element) = 0;
    /// `other` is of this collection's class.
    virtual void copyMembers(ReferenceCollection const& other) = 0;
    virtual void releaseMembers() noexcept = 0;

    /// What comes before a member is placed. False if that is all: `element` tests false, or is a proxy.
    bool prepareToInsert(ModelElement const& element);

    /// Stores a member that there is room for, with its notice and upkeep.
    void insertMember(ModelElement const& element);

    /// Removes stored members under one notice. All are unlinked before the first one leaves.
    void eraseMembers(std::vector<ModelElement> const& members);

    void removeMember(ModelElement const& element) final;
    void removeAllMembers() final { clear(); }
    bool hasMember(ModelElement const& element) const final { return stores(element); }

private:
    using ProxyTable = std::unordered_map<ProxyId, ModelElement>;
    using ProxyEntry = internal::NodeEntry<ProxyTable>;

    void resolveProxies(bool localOnly) final;
    void convertToProxy(ModelElement const& element, ModelElement const& proxy) final;
    void release() noexcept final;

    bool hasProxies() const noexcept { return m_proxies && !m_proxies->empty(); }
    boost::optional<ProxyId> findEntryFor(ModelElement const& element) const;
    /// False if a proxy with its id is there already.
    bool storeProxy(ModelElement const& proxy, internal::Effect effect = internal::Effect::STRUCTURE);

    /// Has `target`, which there is room for, take the place of the entry `id`.
    void takeProxysPlace(ProxyId const& id, ModelElement const& target);

    std::unique_ptr<ProxyTable> m_proxies; ///< Made for the first proxy.
};

/// Gives a set or a map its element type `T`.
template <class T, class Base>
using TypedReferenceCollectionWithProxies = TypedReferenceCollection<T, Base>;

} // namespace rq::zero
