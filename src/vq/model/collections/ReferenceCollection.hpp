#pragma once

#include <vq/model/collections/AbstractOwnedCollection.hpp>
#include <vq/model/collections/GenericInterfaces.hpp>

#include <memory>
#include <vector>

namespace rq::zero {

namespace internal {
class ElementCollectionAccess;
}

/// A collection of elements.
///
/// Its ordinary operations keep the other end of the association, or the containment, in step. Those named
/// `basic` change the membership alone; they are how the other end keeps this one in step.
class ReferenceCollection : public AbstractOwnedCollection {
public:
    /// The element's end of a two-way association, or null.
    meta::Property getOppositeProperty() const noexcept {
        return m_isTwoWay ? getCollectionProperty().get()->getOpposite() : meta::Property();
    }

    /// Whether the owner contains the members.
    bool isComposite() const noexcept {
        return getCollectionProperty() && getCollectionProperty().get()->getIsComposite();
    }

    /// The collection owns it.
    GenericCollectionInterface* getGenericInterface() const;

    /// As those of the generic interface.
    void genericAdd(ModelElement const& element);
    void genericRemove(ModelElement const& element);

    /// Without the proxies that stay unresolved.
    virtual std::vector<ModelElement> getAllValues() const = 0;

    /// All that is stored, with nothing resolved.
    virtual std::vector<ModelElement> getAllValuesAndProxies() const { return getAllValues(); }

    /// Resolution changes how a member is stored, not which it is: it gives no notice and is not a step of
    /// history. `resolveLocal` leaves out the proxies that name another model.
    void resolveAll() { resolveProxies(false); }
    void resolveLocal() { resolveProxies(true); }

    /// Puts `element` in the place of its proxy, which in a sequence stands at `index`, and sets its other
    /// end.
    virtual void replaceProxy(ModelElement const& element, unsigned long index) = 0;

    /// The live element that `proxy` stands for, or `proxy` itself.
    ModelElement resolveProxy(ModelElement const& proxy) const;
    ModelElement peekResolveProxy(ModelElement const& proxy) const { return resolveProxy(proxy); }

    /// Raises if `element` may not be stored here because of its model.
    void checkCompatibleModel(ModelElement::Impl const* element) const;

    /// Whether `element` tests true and is of the collection's type.
    bool canHold(ModelElement const& element) const {
        return element && element.core()->isInstanceOf(getCollectionType());
    }

    /// As `canHold`, but raises `CannotAddIncompatibleTypes` for an element of another class.
    /// Go on with the handle that it answers, null for no: an observer may reset the caller's own.
    ModelElement admit(ModelElement const& element) const;

    void copyContents(AbstractOwnedCollection const& other) override;

    virtual void basicAdd(ModelElement const& element) = 0;
    virtual void basicAddWithProxy(ModelElement const& element) { basicAdd(element); }
    virtual void basicRemove(ModelElement const& element) = 0;
    virtual void basicClear() = 0;
    virtual void basicCopyValues(ReferenceCollection const& other) = 0;

    /// Whether a stored proxy stands for `element`, which then takes its place.
    virtual bool basicContainsProxyTo(ModelElement const& element) = 0;

    /// Whether this very handle is stored as a member. Resolves nothing, and asks no other end.
    virtual bool stores(ModelElement const& element) const = 0;

protected:
    template <class, class>
    friend class WrapperInterface;
    friend class internal::ElementCollectionAccess;

    explicit ReferenceCollection(internal::MemberOf const& member) noexcept
        : AbstractOwnedCollection(member), m_isTwoWay(member.property.get()->getOpposite()) {}

    /// `opposite` is null, or the opposite of `property`.
    ReferenceCollection(ModelElement::Impl* owner, meta::Property const& property,
                        meta::Property const& opposite);

    /// The ordinary operations, behind the typed ones and the generic ones. They take the class on trust.
    virtual std::size_t countMembers() const = 0;
    virtual void addMember(ModelElement const& element) = 0;
    virtual void removeMember(ModelElement const& element) = 0;
    virtual void removeAllMembers() = 0;
    virtual bool hasMember(ModelElement const& element) const = 0;

    virtual std::unique_ptr<GenericCollectionInterface> createGenericInterface() = 0;
    virtual void resolveProxies(bool localOnly) = 0;

    /// Puts `proxy` where `element` is stored, with no notice.
    virtual void convertToProxy(ModelElement const& element, ModelElement const& proxy) = 0;

    /// `basicClear` without the notice.
    virtual void dropMembers() = 0;

    /// Lets go of all that is stored, with no log. For a model that is closing.
    virtual void release() noexcept = 0;

    /// The same for the members that test false. For the neighbours of such a model.
    virtual void releaseDestroyed() noexcept = 0;

    /// Raises unless `element` is of the collection's type.
    void checkStorable(ModelElement const& element) const;

    /// Raises if containing `element` would close a cycle.
    void checkCircularContainment(ModelElement const& element) const;

    /// The upkeep for a member that joins or leaves: its end of the association, or else its container.
    void link(ModelElement const& element);
    void unlink(ModelElement const& element);

    /// Whether the end of `element`, as it is stored, or else its container, names the owner.
    bool isLinked(ModelElement const& element) const;

    /// For a collection of a caller's own that is going: each of `members` that it alone contains is
    /// contained by nothing any more. Otherwise the member would name a container that does not hold it.
    template <class Members>
    void letGoOfAll(Members const& members) const noexcept {
        if (!isMember() && getOwner() && isComposite())
            for (ModelElement const& member : members)
                letGo(member);
    }

    /// Whether the members have an end or a container to keep in step.
    bool needsUpkeep() const noexcept { return getOwner() && (m_isTwoWay || isComposite()); }

    /// The element that may take the place of the stored `proxy`, or null. With `localOnly`, null too for a
    /// proxy into another model.
    ModelElement findTarget(ModelElement const& proxy, bool localOnly) const;

    /// Whether `target`, which a proxy resolved to, agrees that it is a member: a containment adopts it,
    /// and otherwise its end of the association must name the owner.
    bool claim(ModelElement const& target);

private:
    void letGo(ModelElement const& member) const noexcept;

    bool m_isTwoWay;
    mutable std::unique_ptr<GenericCollectionInterface> m_genericInterface; ///< Made when first asked for.
};

} // namespace rq::zero
