#pragma once

#include <vq/model/properties/PropertyAccess.hpp>

namespace rq::zero::internal {

/// Property 0 of every element: its UUID, as text.
class UuidAccess final : public PropertyAccess {
public:
    using PropertyAccess::PropertyAccess;

    Value get(Element const& element, Tag const&) const override {
        return Value::createPrimitiveValue(property(), uuidToText(element.getUuid()));
    }
};

} // namespace rq::zero::internal
