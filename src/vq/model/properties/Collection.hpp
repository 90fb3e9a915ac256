#pragma once

#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/properties/PropertyAccess.hpp>
#include <vq/model/values/AbstractPrimitiveCollection.hpp>

#include <memory>
#include <type_traits>

/// A many-valued property is a collection object inside its element.
namespace rq::zero {

class ReferenceCollectionWithProxies;

namespace internal {

/// The getter of a collection of elements. A proxy has none to give. One that keeps its proxies apart from
/// its members resolves them now, since reading its members would never meet them.
template <class Collection>
Collection& getCollection(Collection& collection) {
    if (collection.getOwner()->isProxy())
        refuse<rq0::messages::CannotModifyProxy>();
    if constexpr (std::is_base_of_v<ReferenceCollectionWithProxies, Collection>)
        const_cast<std::remove_const_t<Collection>&>(collection).resolveAll();
    return collection;
}

/// Reflection hands out the collection itself. This is all that a subset view needs.
class CollectionAccess : public PropertyAccess {
public:
    CollectionAccess(meta::Property const& property, Locator<AbstractOwnedCollection> collection)
        : PropertyAccess(property), m_collection(collection) {}

    Value get(Element const& element, Tag const& tag) const override;
    bool has(Element const& element) const final { return !m_collection(element).empty(); }
    AbstractOwnedCollection* findCollection(Element const& element) const final {
        return &m_collection(element);
    }

private:
    Locator<AbstractOwnedCollection> m_collection;
};

/// A stored collection is saved as a copy without an owner, and not at all while it holds nothing.
class StoredCollectionAccess : public CollectionAccess {
public:
    /// Makes an empty collection of the property's kind, without an owner.
    using CopyFactory = std::unique_ptr<AbstractOwnedCollection> (*)(meta::Property const&);

    StoredCollectionAccess(meta::Property const& property, Locator<AbstractOwnedCollection> collection,
                           CopyFactory createCopy)
        : CollectionAccess(property, collection), m_createCopy(createCopy) {}

    bool holdsNothing(Element const& element) const override { return !has(element); }
    void set(Element& element, Value const& value, Tag const& tag) const final;

    void save(Element const& element, Storage& storage) const final;
    Value getSaved(Storage const& storage) const final;
    bool equalsSaved(Element const& element, Storage const& storage) const final;

protected:
    virtual bool isKnownToEqual(Element const&, AbstractOwnedCollection& /*copy*/) const { return false; }

    std::unique_ptr<AbstractOwnedCollection> createCopy() const { return m_createCopy(property()); }

private:
    CopyFactory m_createCopy;
};

class PrimitiveCollectionAccess final : public StoredCollectionAccess {
public:
    using StoredCollectionAccess::StoredCollectionAccess;

    void restore(Element& element, Storage const& storage) const override;
};

class ElementCollectionAccess final : public StoredCollectionAccess {
public:
    using StoredCollectionAccess::StoredCollectionAccess;

    Value get(Element const& element, Tag const& tag) const override;

    bool holds(Element const& element, ModelElement const& other) const override;
    void inverseAdd(Element& element, ModelElement const& other) const override;
    void inverseRemove(Element& element, ModelElement const& other) const override;
    bool containsProxyTo(Element const& element, ModelElement const& other) const override;
    void convertToProxy(Element& element, ModelElement const& other,
                        ModelElement const& proxy) const override;

    void destroyContents(Element& element, bool announce, bool runHooks) const override;
    void disassociate(Element& element) const override;
    void basicDisassociate(Element& element) const override { membersOf(element).dropMembers(); }
    void leaveProxiesAtOtherEnds(Element& element, boost::optional<ProxyId>& id) const override;
    void release(Element& element) const noexcept override { membersOf(element).release(); }
    void releaseDestroyed(Element& element) const noexcept override { membersOf(element).releaseDestroyed(); }

    void restore(Element& element, Storage const& storage) const override;

private:
    bool holdsNothing(Element const& element) const override;
    bool isKnownToEqual(Element const& element, AbstractOwnedCollection& copy) const override;

    ReferenceCollection& membersOf(Element const& element) const {
        return static_cast<ReferenceCollection&>(*findCollection(element));
    }
};

} // namespace internal
} // namespace rq::zero
