#pragma once

#include <vq/model/core/BuilderHandles.hpp>
#include <vq/model/properties/BuilderLevel.hpp>

#include <vector>

/// The ways in which elements come into being.
namespace rq::zero::internal {

/// The work of `T::create`: brings a newly constructed element to life, in a transaction of its own.
template <class T>
T createElement(typename T::Impl* constructed) {
    T element(constructed);
    Transaction transaction(element->model());
    element->joinModel();
    element->notifyCreated();
    transaction.commit();
    return element;
}

/// Creates a child in `owner`'s model and has `link` put it in its place, in one transaction.
template <class T, class Link>
T createInto(ModelElement::Impl& owner, BuilderReference<T> builder, boost::uuids::uuid const& uuid,
             Link const& link) {
    owner.checkModifiable();
    builder.get().setModel(owner.getModel());
    Transaction transaction(owner.model());
    auto child = knownAs<T>(builder.get().create(uuid));
    link(child);
    transaction.commit();
    return child;
}

/// Adds `item` to a collection of any kind. A map refuses a key that is taken.
template <class Collection, class Item>
void addTo(Collection& collection, Item const& item) {
    if constexpr (requires { collection.add(item); })
        collection.add(item);
    else if constexpr (requires { collection.push_back(item); })
        collection.push_back(item);
    else
        collection.insert(item);
}

template <class Collection>
void reserveFor(Collection& collection, std::size_t count) {
    if constexpr (requires { collection.reserve(count); })
        collection.reserve(count);
}

/// Fills a new element's collection with a builder's values or references.
template <class Collection, class Item>
void addAll(Collection& collection, std::vector<Item> const& items) {
    reserveFor(collection, items.size());
    for (Item const& item : items)
        addTo(collection, item);
}

/// Fills a new element's containment with the elements of `children`.
template <class T, class Collection>
void createAll(Collection& collection, std::vector<ChildBuilder> const& children,
               ModelElement::Builder const& parent) {
    reserveFor(collection, children.size());
    for (ChildBuilder const& child : children)
        if (child)
            addTo(collection, cast<T>(parent.createChild(*child)));
}

} // namespace rq::zero::internal
