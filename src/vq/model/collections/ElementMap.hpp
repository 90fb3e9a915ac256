#pragma once

#include <vq/model/collections/ReferenceAssociativeContainer.hpp>
#include <vq/model/collections/WrapperInterface.hpp>

#include <map>

namespace rq::zero {

/// What a map does when another element is filed under the key of the one that it is given.
enum class CollisionResolution {
    REPORT_ERROR = 0, ///< Raises `UniquenessConstraint`.
    KEEP_EXISTING = 1,
    REPLACE_EXISTING = 2
};

namespace internal {

/// The key function that calls `Getter`. Every object has a map, and having no state this is quicker to store
/// than the pointer to member.
template <auto Getter>
struct KeyBy {
    auto operator()(auto* element) const { return (element->*Getter)(); }
};

} // namespace internal

/// The operations of a keyed map that keep the other ends of its members in step.
template <class K, class V, class Entries>
class ElementMapBase : public ReferenceAssociativeContainer<K, V, Entries> {
    using Base = ReferenceAssociativeContainer<K, V, Entries>;

public:
    class MyGenericInterface;
    using typename Base::const_iterator;
    using typename Base::KeyFunction;

    ElementMapBase(internal::MemberOf const& member, KeyFunction keyFunction)
        : Base(std::move(keyFunction), member) {}

    /// A map of the caller's own. Its key function is the caller's code inside the map's operations: it may
    /// read the model but not change it (see `internal::CallerCode`), and the operation
    /// raises what it raises. Without an `owner`, that model is the one of the element that it is given.
    ElementMapBase(ModelElement::CollectionPrivateTag, KeyFunction keyFunction, ModelElement::Impl* owner,
                   meta::Property const& property, meta::Property const& opposite)
        : Base(std::move(keyFunction), owner, property, opposite) {}

    /// Ignores an element that tests false, and one that is filed already. A proxy goes to the proxy table.
    void insert(V const& element, CollisionResolution onCollision = CollisionResolution::REPORT_ERROR);

    /// Answers the position that followed.
    const_iterator erase(const_iterator position) {
        const_iterator const next = std::next(position);
        erase(position, next);
        return next;
    }

    /// Goes by the keys as they are filed, which in a copy need no longer be those that the elements give.
    void erase(const_iterator first, const_iterator last) {
        auto const range = first.copyUpTo(last, this->entries());
        this->change([&] {
            for (auto const& entry : range)
                this->unlink(entry.second);
            for (auto const& entry : range)
                this->dropKey(entry.first);
        });
    }

    /// In ascending order.
    std::vector<Value> getAllKeys() const {
        std::vector<Value> keys;
        keys.reserve(this->size());
        for (auto const& [key, element] : this->entries())
            keys.push_back(Value::createPrimitiveValue(meta::typeOf<K>(), key));
        return keys;
    }

private:
    void addMember(ModelElement const& element) final { insert(internal::knownAs<V>(element)); }

    std::unique_ptr<GenericCollectionInterface> createGenericInterface() final {
        return std::make_unique<MyGenericInterface>(*this);
    }
};

/// Elements of class `V`, each under the key of type `K` that it gives, in order of their keys.
template <class K, class V>
class ElementMap final : public ElementMapBase<K, V, std::map<K, V>> {
public:
    using ElementMapBase<K, V, std::map<K, V>>::ElementMapBase;
};

template <class K, class V, class Entries>
class ElementMapBase<K, V, Entries>::MyGenericInterface final
    : public WrapperInterface<ElementMapBase, GenericMapInterface> {
public:
    using WrapperInterface<ElementMapBase, GenericMapInterface>::WrapperInterface;

    /// Unlike that of a list or a set, this keeps the other ends in step and drops the proxies.
    void genericBasicClear() override { this->genericClear(); }

    ModelElement genericGet(Value const& key) const override { return this->collection()[key.getValue<K>()]; }
    meta::Type getQualifierType() const override { return meta::typeOf<K>(); }
    std::vector<Value> genericKeys() const override { return this->collection().getAllKeys(); }
};

template <class K, class V, class Entries>
[[gnu::flatten]] void ElementMapBase<K, V, Entries>::insert(V const& element,
                                                            CollisionResolution onCollision) {
    ModelElement const newcomer = element;
    auto const heldOpen = this->holdModelsOpen(newcomer);
    if (!this->prepareToInsert(newcomer))
        return;
    K const key = this->keyOf(newcomer);
    ModelElement const occupant = (*this)[key];
    if (occupant && (occupant == newcomer || onCollision == CollisionResolution::KEEP_EXISTING))
        return;
    if (occupant && onCollision != CollisionResolution::REPLACE_EXISTING)
        refuse<rq0::messages::UniquenessConstraint>();
    this->checkCircularContainment(newcomer);
    this->change([&] {
        if (occupant)
            this->unlink(occupant);
        this->storeUnder(key, newcomer, internal::Effect::STRUCTURE);
        this->link(newcomer);
    });
}

} // namespace rq::zero
