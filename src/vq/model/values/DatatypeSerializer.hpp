/*
 * Gives access to the fields of a struct whose C++ type the caller does not know.
 * `StructSerializer` reads the `T` out of a `Value`, turns the property into a position among the
 * datatype's own properties, and lets `visitField` pick the member pointer at that position.
 * Results are wrapped in a new `Value`, so the one passed in is never changed.
 */
#pragma once

#include <vq/model/values/Struct.hpp>
#include <vq/model/values/Value.hpp>

#include <boost/optional/optional.hpp>

#include <algorithm>
#include <set>
#include <vector>

namespace rq::zero::meta {

/// Takes the values of a struct datatype apart and puts them together, one field at a time.
/// A property that is not one of its fields raises `NoSuchProperty`.
class DatatypeSerializer {
public:
    virtual ~DatatypeSerializer() = default;

    virtual boost::optional<Value> fromOptionalValue(Value const&) const { return boost::none; }
    virtual Value toOptionalValue(Value const& value) const { return value; }

    virtual Value getPropertyValue(Value const& structure, Property const& field) const = 0;

    /// A copy of `structure` with one field replaced.
    virtual Value setPropertyValue(Value const& structure, Property const& field,
                                   Value const& value) const = 0;

    virtual Value createEmptyOptionalValue() const = 0;

    /// With every field zero.
    virtual Value createDefaultValue() const = 0;

    virtual Value combineAsUnmanagedSequenceValue(Type const& type,
                                                  std::vector<Value> const& values) const = 0;
    virtual Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const = 0;
};

/// The serializer of the struct `T`, whose `fields()` stand in the order of its datatype's properties.
template <class T>
class StructSerializer : public DatatypeSerializer {
public:
    // The visitor is generic, so each field is wrapped by its own C++ type and checked against the
    // type of the property. For the second property `positionOf` gives 1, and `visitField` counts
    // down past the first member pointer and visits the second.
    Value doGetPropertyValue(T const& structure, Property const& field) const {
        Value value;
        zero::internal::visitField(structure, positionOf(field), [&](auto const& member) {
            value = Value::createPrimitiveValue(field, member);
        });
        return value;
    }

    // Edits `structure` in place. `value` must be readable as exactly the member's type; otherwise
    // `getValue` raises before the assignment and the field keeps its old content.
    void doSetPropertyValue(T& structure, Property const& field, Value const& value) const {
        zero::internal::visitField(structure, positionOf(field),
                                   [&]<class Member>(Member& member) { member = value.getValue<Member>(); });
    }

    Value getPropertyValue(Value const& structure, Property const& field) const final {
        return doGetPropertyValue(structure.getValue<T>(), field);
    }

    Value setPropertyValue(Value const& structure, Property const& field, Value const& value) const final {
        T copy = structure.getValue<T>();
        doSetPropertyValue(copy, field, value);
        return Value::createPrimitiveValue(typeOf<T>(), copy);
    }

    // Has the kind `EMPTY` and no payload. `Compatibility<T>` refuses that kind for a struct, so
    // reading the result as a plain `T` raises.
    Value createEmptyOptionalValue() const final { return Value(ValueMeta(typeOf<T>(), ValueKind::EMPTY)); }
    Value createDefaultValue() const final { return Value::createPrimitiveValue(typeOf<T>(), T()); }

    // Each item must be a single value that reads as `T`, or the whole call raises. No items give
    // an empty sequence, not an empty value.
    Value combineAsUnmanagedSequenceValue(Type const& type, std::vector<Value> const& values) const final {
        return Value::combine<std::vector<T>>(type, values);
    }

    // Items that are equivalent under the order of `T` collapse into one, so the result can be
    // smaller than `values`.
    Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const final {
        return Value::combine<std::set<T>>(type, values);
    }

private:
    // The index found here is used on `T::fields()`, so a datatype whose properties stand in
    // another order would have its fields mixed up. The search is linear and runs on every access.
    static std::size_t positionOf(Property const& field) {
        auto const& fields = cast<DataType>(typeOf<T>())->getOwnedProperties();
        auto const found = std::ranges::find(fields, field);
        // Without this exit the index would be one past the last field, and `visitField` would
        // silently visit nothing.
        if (found == fields.end())
            refuseProperty(field, typeOf<T>());
        return static_cast<std::size_t>(found - fields.begin());
    }
};

} // namespace rq::zero::meta
