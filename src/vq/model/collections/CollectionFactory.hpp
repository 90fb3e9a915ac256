#pragma once

#include <vq/model/collections/ElementSequence.hpp>
#include <vq/model/collections/UnorderedElementSet.hpp>
#include <vq/model/values/PrimitiveSequence.hpp>
#include <vq/model/values/PrimitiveSet.hpp>

namespace rq::zero {

/// The collection factory of the type `T`: an empty sequence if `property` is ordered, else an empty set.
/// The caller owns it. It has no opposite end, whatever the property declares.
///
/// It is a second collection beside the owner's own. If `property` is a containment, what joins it takes
/// `owner` as its container, and yet neither appears in the owner's collection nor is destroyed with the
/// owner. When the collection goes, what it still contains, and the owner's own does not, is contained by
/// nothing.
template <class T>
AbstractOwnedCollection* createCollection(ModelElement const& owner, meta::Property const& property) {
    if constexpr (AnyHandle<T>) {
        if (property->getIsOrdered())
            return new ElementSequence<T>(owner.get(), property->getIsUnique(), property, nullptr);
        return new UnorderedElementSet<T>(owner, property);
    } else {
        if (property->getIsOrdered())
            return new PrimitiveSequence<T>({}, owner.get(), property);
        return new PrimitiveSet<T>({}, owner.get(), property);
    }
}

} // namespace rq::zero
