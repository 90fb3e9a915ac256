#pragma once

#include <vq/model/core/ModelElementImpl.hpp>
#include <vq/model/core/Storage.hpp>

namespace rq::zero::internal {

/// All that the framework does with one property of an element, whose class it does not know.
///
/// There is one subclass for each kind of property, and one object, hung on the meta property, for each
/// property. The element that it is given has that property. What does not apply to a kind does nothing.
class PropertyAccess {
public:
    using Element = ModelElement::Impl;
    using Storage = Element::Storage;
    using Tag = Element::ReflectionPrivateTag;

    explicit PropertyAccess(meta::Property const& property) : m_property(property) {}
    PropertyAccess(PropertyAccess const&) = delete;
    PropertyAccess& operator=(PropertyAccess const&) = delete;
    virtual ~PropertyAccess() = default;

    // Reflection

    virtual Value get(Element const& element, Tag const& tag) const = 0;
    virtual bool has(Element const&) const { return true; }

    /// Whether the property is known to be as it starts out in memory: zero, null, or without a member or a
    /// proxy. Far cheaper than `get`.
    virtual bool holdsNothing(Element const&) const { return false; }

    /// Unless overridden, raises `CannotSetReadOnlyProperty`.
    virtual void set(Element& element, Value const& value, Tag const& tag) const;

    /// The element's own collection object, if the property has one.
    virtual AbstractOwnedCollection* findCollection(Element const&) const { return nullptr; }

    // Associations

    /// What the getter of a single reference answers.
    virtual ModelElement follow(Element const&) const { return {}; }

    /// Whether `other` itself is stored.
    virtual bool holds(Element const&, ModelElement const& /*other*/) const { return false; }

    virtual void inverseAdd(Element&, ModelElement const& /*other*/) const {}
    virtual void inverseRemove(Element&, ModelElement const& /*other*/) const {}
    virtual bool containsProxyTo(Element const&, ModelElement const& /*other*/) const { return false; }
    virtual void convertToProxy(Element&, ModelElement const& /*other*/,
                                ModelElement const& /*proxy*/) const {}

    // The end of an element's life

    virtual void destroyContents(Element&, bool /*announce*/, bool /*runHooks*/) const {}
    virtual void disassociate(Element&) const {}
    virtual void basicDisassociate(Element&) const {}
    virtual void leaveProxiesAtOtherEnds(Element&, boost::optional<ProxyId>& /*id*/) const {}
    virtual void release(Element&) const noexcept {}
    virtual void releaseDestroyed(Element&) const noexcept {}

    // Snapshots. Unless overridden, a property is saved as its `Value`.

    virtual void save(Element const& element, Storage& storage) const;
    virtual Value getSaved(Storage const& storage) const;
    virtual bool equalsSaved(Element const& element, Storage const& storage) const;
    virtual void restore(Element&, Storage const&) const {}

protected:
    meta::Property const& property() const noexcept { return m_property; }

    /// Gives the end of `other` a proxy in place of `element`, if `other` is a live element of another model.
    void leaveProxyAt(ModelElement const& other, Element& element, boost::optional<ProxyId>& id) const;

private:
    meta::Property m_property;
};

/// Finds a member of an element whose class the caller does not know.
template <class Member>
using Locator = Member& (*)(ModelElement::Impl const&);

} // namespace rq::zero::internal
