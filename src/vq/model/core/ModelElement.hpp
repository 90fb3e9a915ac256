#pragma once

#include <vq/model/core/ElementHandle.hpp>

namespace rq::zero {

/// A handle to an element of any class.
class ModelElement : public ElementHandle<ModelElement> {
public:
    class Impl;
    class Builder;
    class Constrainables;

    /// The first argument of the constructors of plain-value collections and keyed maps.
    struct CollectionPrivateTag {};

    using ElementHandle::ElementHandle;

    /// The root of all classes.
    static meta::Class const& metaClass();
};

} // namespace rq::zero
