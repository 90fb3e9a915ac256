#pragma once

#include <vq/model/core/ModelElementImpl.hpp>

#include <map>
#include <memory>
#include <vector>

namespace rq::zero {

/// Which properties of one element have changed.
class ModelElement::Impl::Changes {
public:
    Changes(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
            unsigned long count)
        : m_uuid(uuid), m_model(model), m_class(metaClass), m_count(count) {}
    Changes(Changes const&) = delete;
    Changes& operator=(Changes const&) = delete;
    virtual ~Changes() = default;

    boost::uuids::uuid const& getUuid() const noexcept { return m_uuid; }
    Model getModel() const noexcept { return m_model.lock(); }
    meta::Class const& getMetaClass() const noexcept { return m_class; }
    unsigned long getCount() const noexcept { return m_count; }

    bool isChanged(unsigned long index) const noexcept {
        return index < m_changed.size() && m_changed[index];
    }

    /// Raises `PositionOutOfRange` for an index that the class does not have.
    void setChanged(unsigned long index, bool isChanged = true);

    /// In order of their indexes.
    std::vector<meta::Property> getChangedProperties() const;

private:
    boost::uuids::uuid m_uuid;
    internal::WeakModel m_model;
    meta::Class m_class;
    unsigned long m_count;
    meta::PropertyBits m_changed;
};

/// A snapshot of some properties of one element: `copyValue` saves one, `setChanged` marks it, and
/// `copyStateFromStorage` writes the marked ones back. A property that was never saved holds its type's zero.
class ModelElement::Impl::Storage : public Changes {
public:
    Storage(boost::uuids::uuid const& uuid, Model const& model, meta::Class const& metaClass,
            unsigned long count);
    ~Storage() override;

    /// The saved value of a changed property, or else the value that the element has now.
    Value getOldValue(meta::Property const& property,
                      ReflectionPrivateTag const& tag = ReflectionPrivateTag::PUBLIC_ACCESS) const;

    /// Clears the changed bit of each property that is known to equal its saved value. Collections of more
    /// than one entry are not compared.
    void revertUnchanged(Impl* element);

    ModelElement const& getOldContainer() const noexcept { return m_oldContainer; }
    meta::Property const& getOldContainmentFeature() const noexcept { return m_oldContainmentFeature; }
    void setOldContainer(ModelElement const& container, meta::Property const& feature);

    /// Where a single-valued property is saved.
    Value& savedValue(meta::Property const& property) const;

    /// Where a collection is saved, as a copy without an owner. Null if it was empty.
    std::unique_ptr<AbstractOwnedCollection>& savedCollection(meta::Property const& property) const;

    /// Raises `InvalidValue` unless `storage` was made for `element`.
    static void checkBelongsTo(Storage const* storage, Impl const* element);

private:
    ModelElement m_oldContainer;
    meta::Property m_oldContainmentFeature;
    mutable std::map<unsigned long, Value> m_values;
    mutable std::map<unsigned long, std::unique_ptr<AbstractOwnedCollection>> m_collections;
};

namespace internal {

/// A new storage of the class `S` for `element`, which the caller owns.
template <class S>
S* createStorage(ModelElement::Impl const& element) {
    meta::Class const& metaClass = element.getMetaClass();
    return new S(element.getUuid(), element.getModel(), metaClass, metaClass->getStoredProperties().size());
}

} // namespace internal
} // namespace rq::zero
