#pragma once

#include <vq/model/collections/ElementSetBase.hpp>
#include <vq/model/collections/EntryIterator.hpp>

#include <utility>

namespace rq::zero {

/// A set of elements of class `T`, in no particular order.
template <class T>
class UnorderedElementSet final : public TypedReferenceCollectionWithProxies<T, ElementSetBase> {
    using Base = TypedReferenceCollectionWithProxies<T, ElementSetBase>;

public:
    using const_iterator = internal::EntryIterator<std::unordered_set<ModelElement>, T const>;
    using iterator = const_iterator;

    explicit UnorderedElementSet(internal::MemberOf const& member) : Base(member) {}

    /// A set of the caller's own.
    UnorderedElementSet(ModelElement const& owner, meta::Property const& property,
                        meta::Property const& opposite = {})
        : Base(owner.get(), property, opposite) {}

    const_iterator begin() const noexcept { return {this->entries(), this->entries().begin()}; }
    const_iterator end() const noexcept { return {this->entries(), this->entries().end()}; }
    const_iterator find(T const& element) const { return {this->entries(), this->entries().find(element)}; }
    bool contains(T const& element) const { return this->stores(element); }

    /// Where the element stands, and whether it was added. A proxy goes to the proxy table, and an element
    /// that tests false nowhere: both answer the end.
    std::pair<iterator, bool> insert(T const& element) {
        bool const wasAdded = this->insertElement(element);
        return {element.isLive() ? find(element) : end(), wasAdded};
    }

    /// Answers the position that followed.
    iterator erase(const_iterator position) {
        const_iterator const next = std::next(position);
        erase(position, next);
        return next;
    }

    void erase(const_iterator first, const_iterator last) {
        this->eraseMembers(first.copyUpTo(last, this->entries()));
    }
};

} // namespace rq::zero
