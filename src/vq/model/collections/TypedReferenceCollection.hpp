#pragma once

#include <vq/model/collections/ReferenceCollection.hpp>

namespace rq::zero {

/// Gives the untyped collection `Base` its element type `T`.
template <class T, class Base>
class TypedReferenceCollection : public Base {
public:
    using value_type = T;

    meta::Type getCollectionType() const final { return T::metaClass(); }

protected:
    using Base::Base;
};

} // namespace rq::zero
