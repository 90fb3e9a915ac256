#pragma once

#include <vq/model/core/ModelElement.hpp>
#include <vq/model/core/ModelGroup.hpp>
#include <vq/model/core/ProxyId.hpp>
#include <vq/model/core/Transaction.hpp>
#include <vq/model/meta/Class.hpp>
#include <vq/model/meta/Property.hpp>
#include <vq/model/values/Value.hpp>

#include <boost/intrusive/list_hook.hpp>
#include <boost/optional/optional.hpp>

#include <cstdint>
#include <vector>

namespace rq::zero {

class ReferenceCollection;

/// The base of every element.
///
/// What an operation does to a property depends only on the property's kind, so the operations here serve
/// all classes: they hand each property to its `internal::PropertyAccess`. One that is given a property which
/// the element's class does not have raises `NoSuchProperty`.
class ModelElement::Impl : public ElementImpl {
public:
    class Changes;
    class Storage;

    /// Says whether reflection resolves the proxies that it meets, or takes the element as it is stored.
    class ReflectionPrivateTag {
    public:
        static ReflectionPrivateTag const PUBLIC_ACCESS;
        static ReflectionPrivateTag const IN_MEMORY_ONLY;
        static ReflectionPrivateTag const NO_PROXY_RESOLVE;

        bool resolvesProxies() const noexcept { return m_resolvesProxies; }

    private:
        constexpr explicit ReflectionPrivateTag(bool resolvesProxies) : m_resolvesProxies(resolvesProxies) {}

        bool m_resolvesProxies;
    };

    static constexpr unsigned long NO_INDEX = meta::Property::Impl::NO_INDEX;

    ~Impl() override;

    /// Null once the model is gone.
    Model getModel() const noexcept { return m_model.lock(); }

    /// Takes the element out of its container and destroys it with all that it contains, as one step.
    /// Afterwards no live element keeps it in a two-way association, and one-way references to it test false.
    void destroy();

    // Containment

    ModelElement container() const noexcept { return m_container; }
    Impl* basicContainer() const noexcept { return m_container.get(); }

    /// The container's property that holds this element, or null.
    meta::Property const& containmentFeature() const noexcept { return m_containmentFeature; }

    bool isTopLevel() const noexcept { return m_container.isNull(); }

    /// Whether the container holds this element through the opposite of its property `index`.
    bool isContainedThrough(unsigned long index) const noexcept { return m_containerIndex == index; }

    /// Whether this is `other` or lies inside it.
    bool isWithin(Impl const& other) const noexcept;

    // Reflection

    /// Null for an index that the class does not have.
    meta::Property getPropertyByIndex(unsigned long index) const;

    /// The value of a collection refers to the element's own collection object.
    Value getPropertyValue(meta::Property const& property,
                           ReflectionPrivateTag const& tag = ReflectionPrivateTag::PUBLIC_ACCESS) const;

    /// Goes through the property's setter. Raises for a read-only property and for a collection.
    void setPropertyValue(meta::Property const& property, Value const& value,
                          ReflectionPrivateTag const& tag = ReflectionPrivateTag::PUBLIC_ACCESS);

    /// True for any attribute, for a reference that tests true, and for a collection that is not empty.
    bool hasPropertyValue(meta::Property const& property,
                          ReflectionPrivateTag const& tag = ReflectionPrivateTag::PUBLIC_ACCESS) const;

    boost::optional<Value> invoke(meta::Operation const& operation, std::vector<Value> const& arguments = {});

    // Proxies

    /// Nothing unless this is a valid proxy.
    boost::optional<ProxyId> getProxyId() const;

    /// The id of a proxy for this element: one that another model holds, if `withModelName`.
    ProxyId getPersistentProxyId(bool withModelName) const;

    // Snapshots

    /// The caller owns the result.
    Changes* createChanges() const;
    virtual Storage* createStorage() const = 0;

    /// Saves the property `index` in a storage of this element. It does not set the changed bit.
    void copyValue(Storage* storage, unsigned long index) const;

    /// Writes back the saved value of each property whose changed bit is set. Raw: see below.
    void copyStateFromStorage(Storage* storage);

    // The rest is the protocol by which setters and collections keep a model sound. Each operation does one
    // part of a change, so by itself it can leave the two ends of an association at odds. All of them are
    // logged, and roll back with the transaction around them.

    /// The model, open or closed. A closed one answers as an empty model with no history (see `Model::Impl`).
    Model::Impl& model() const noexcept { return *m_model.get(); }

    /// Raises `CannotModifyProxy` or `CannotModifyDestroyed`.
    void checkModifiable() const {
        if (!isLive())
            refuseModification();
    }

    /// Raises if this element may not refer to `other` through `property`. Null passes.
    void checkCompatibleModel(Impl const* other, meta::Property const& property) const;

    /// Raises `CircularContainment` if `newContainer` is this element or lies inside it.
    void checkCircularContainment(ModelElement const& newContainer) const;

    /// Makes and logs one edit of this element.
    template <internal::Edit E>
    void apply(E&& edit, internal::Effect effect = internal::Effect::STRUCTURE) {
        checkModifiable();
        model().group().log().apply(*this, std::forward<E>(edit), effect);
    }

    /// Brings a newly constructed element to life. Raises `DuplicateUuid`.
    void joinModel();

    void notifyCreated();

    void notifyModifying(unsigned long index) {
        if (model().hasObservers())
            announceModifying(index);
    }

    /// Records the container, and nothing else. The child's index follows from `feature`.
    void basicSetContainer(Impl* container, meta::Property const& feature, unsigned long index = NO_INDEX);

    /// Has the container let go of this element, and forgets the container.
    void makeUncontained();

    /// The other end of an association has changed, and this element's end `property` follows.
    /// A proxy and a destroyed element have no ends to keep.
    void inverseAdd(ModelElement const& other, meta::Property const& property);
    void inverseRemove(ModelElement const& other, meta::Property const& property);

    /// Whether the end `property` holds a proxy for `other`, which then takes the proxy's place.
    bool inverseContainsProxyTo(ModelElement const& other, meta::Property const& property) const;

    /// These ask the same of `other`, which may be null, about this element. `property` is one of `other`.
    void _inverseAddThis(Impl* other, meta::Property const& property, bool isFromSetter = false);
    void _inverseRemoveThis(Impl* other, meta::Property const& property);
    bool _inverseContainsThis(Impl* other, meta::Property const& property) const;

    /// Has the end `property` of `other` hold a proxy with `id` in place of this element.
    void _convertToProxy(Impl* other, meta::Property const& property, ProxyId const& id);
    ProxyId _getPersistentProxyId() const { return getPersistentProxyId(true); }

    /// For a containment without an opposite end: takes `child` from its container, and becomes the new one.
    void _setContainedByThis(Impl* child, meta::Property const& property);
    static void _basicSetUncontained(Impl* child);

    /// For a collection that is going, and so will never let go of `child`: the child forgets its container
    /// at once, with no notice and no log. The logged edits that made the containment then take the child
    /// between its former container and none, as if the collection had never held it.
    static void _forgetContainer(Impl* child) noexcept;

    /// Whether `child`, which a proxy in the containment `property` resolved to, may take the proxy's place:
    /// it is held there already, or is free and now becomes this element's.
    bool adopt(Impl& child, meta::Property const& property);

    /// What the getter of the single reference `property` answers.
    ModelElement followReference(meta::Property const& property) const;

    static void _basicAdd(ReferenceCollection* collection, ModelElement const& element);
    static void _basicRemove(ReferenceCollection* collection, ModelElement const& element);
    static void _basicClear(ReferenceCollection* collection);
    static void _basicCopyValues(ReferenceCollection* collection, ReferenceCollection const* source);
    static bool _basicContainsProxyTo(ReferenceCollection* collection, ModelElement const& element);

    /// The steps of destruction. `announce` has observers told, and `runHooks` has `aboutToDestroy` called.
    void destroyRecursively(bool announce, bool leaveContainer, bool runHooks);
    virtual void aboutToDestroy() {}
    void notifyDestroying();
    /// Destroys what the element contains.
    void doDestroy(bool announce, bool runHooks);
    /// Drops the references that are not containments, at both ends.
    void disassociateIncoming();
    /// Drops all references and the container, at this end only, and without a notice.
    void basicDisassociateAll();
    void invalidate();

    /// Drops the references that are not containments, at this end only. If `convert`, the two-way ends in
    /// other models get a proxy; `id` carries this element's proxy id once that has been needed.
    void convertReferencesToProxies(bool convert, boost::optional<ProxyId>& id);

protected:
    /// The element is not valid until it joins its model. `metaClass` is that of the most derived class.
    Impl(Model const& model, boost::uuids::uuid const& uuid, meta::Class const& metaClass);
    Impl(Builder& builder, boost::uuids::uuid const& uuid);

private:
    friend class internal::ElementRegistry;

    using RegistryHook =
        boost::intrusive::list_member_hook<boost::intrusive::link_mode<boost::intrusive::normal_link>>;
    struct ContainerLink;

    static constexpr std::uint8_t noContainerIndex = 0xFF;

    [[noreturn, gnu::noinline]] void refuseModification() const;
    internal::PropertyAccess const& accessTo(meta::Property const& property) const;
    void setContainer(Impl* container, meta::Property const& feature, internal::Effect effect);
    [[gnu::noinline]] void announceModifying(unsigned long index);
    void notifyContainerEnd();
    void reportCollectionsToHook();

    /// For a model that is closing: invalidates the element and lets go of all others, with no log.
    void release() noexcept;

    bool m_isIndexed = false;
    std::uint8_t m_containerIndex = noContainerIndex;
    ModelElement m_container;
    meta::Property m_containmentFeature;
    internal::WeakModel m_model;
    RegistryHook m_registryHook;
    std::uint64_t m_serial = 0; ///< Its place in the order of creation.
};

} // namespace rq::zero
