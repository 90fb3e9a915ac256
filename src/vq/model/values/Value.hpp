#pragma once

#include <vq/model/core/ModelElement.hpp>
#include <vq/model/values/Cell.hpp>
#include <vq/model/values/Compatibility.hpp>
#include <vq/model/values/ValueMeta.hpp>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace rq::zero {

/// A property value of any type, as reflection passes it.
///
/// Every typed way in or out is checked, and raises `CannotCastIncompatibleTypes` if the value's meta type or
/// kind does not fit. Flags, numbers, enumerations, text and handles are held in place, the rest on the heap.
class Value : public ValueMeta, public internal::CellOperations {
public:
    Value() = default;

    /// A value without a payload. If it is single, it reads as the zero of its type.
    explicit Value(ValueMeta const& meta) : ValueMeta(meta) {}

    template <class T>
    static Value createPrimitiveValue(meta::Type const& type, T const& value) {
        return checked<T>(ValueMeta(type, ValueKind::SINGLE), value);
    }

    template <class T>
    static Value createPrimitiveValue(meta::Property const& property, T const& value) {
        return createPrimitiveValue<T>(property->getType(), value);
    }

    /// The value's type is the element's own class, or `declaredType` if the handle tests false.
    template <AnyHandle T>
    static Value createElementValue(meta::Type const& declaredType, T const& element) {
        meta::Type const type = element ? meta::Type(element.core()->getMetaClass()) : declaredType;
        return checked<T>(ValueMeta(type, ValueKind::SINGLE), element);
    }

    template <AnyHandle T>
    static Value createElementValue(meta::Property const& property, T const& element) {
        return createElementValue<T>(property->getType(), element);
    }

    /// `createElementValue` for a handle, `createPrimitiveValue` for anything else.
    template <class T>
    static Value create(meta::Type const& type, T const& value) {
        if constexpr (AnyHandle<T>)
            return createElementValue<T>(type, value);
        else
            return createPrimitiveValue<T>(type, value);
    }

    /// A sequence or set value that holds a copy of `items`, a `std::vector` or `std::set` of `type`.
    template <class Container>
    static Value createUnmanagedValue(meta::Type const& type, Container const& items) {
        ValueMeta meta(type, internal::Compatibility<Container>::kind);
        meta.setUnmanaged();
        Value value = checked<Container>(meta, items);
        value.m_extractor = typeMapperBasedExtractor<Container>;
        return value;
    }

    /// The same, from single values.
    template <class Container>
    static Value combine(meta::Type const& type, std::vector<Value> const& values) {
        Container items;
        for (Value const& value : values)
            items.insert(items.end(), value.getValue<typename Container::value_type>());
        return createUnmanagedValue(type, items);
    }

    /// Refers to `collection` without owning or copying it: edits through the value are edits of its owner.
    static Value createCollectionReference(meta::Property const& property,
                                           AbstractOwnedCollection& collection);

    /// `T` is a payload type, a handle, or a `boost::optional`, `std::vector` or `std::set` of a payload
    /// type.
    template <class T>
    void checkCompatible() const {
        if (!internal::Compatibility<T>::accepts(*this))
            refuseCast();
    }

    /// A copy of the payload, or the zero of `T` if there is none.
    template <class T>
    T getValue() const;

    /// The collection that the value refers to, as a `Collection`.
    template <class Collection = AbstractOwnedCollection>
    Collection& getCollection() const {
        auto const* reference = std::get_if<CollectionReference>(&m_payload);
        auto* collection = reference ? dynamic_cast<Collection*>(reference->collection) : nullptr;
        if (!collection)
            refuseCast();
        return *collection;
    }

    bool hasPayload() const noexcept { return !std::holds_alternative<std::monostate>(m_payload); }

    /// The items of an unmanaged sequence or set, each as a single value.
    std::vector<Value> extractValues() const;

    template <class Container>
    static std::vector<Value> typeMapperBasedExtractor(Value const& container) {
        return toValues(container.getType(), container.getValue<Container>());
    }

    /// One single value of `type` for each of `items`, in order.
    template <class Range>
    static std::vector<Value> toValues(meta::Type const& type, Range const& items) {
        std::vector<Value> values;
        values.reserve(items.size());
        for (auto const& item : items)
            values.push_back(create(type, item));
        return values;
    }

    /// Equal in kind, type and payload. Elements compare by identity alone, and doubles by IEEE rules.
    bool operator==(Value const& other) const;

    /// The hash of the payload; 0 without one.
    std::size_t hash() const;

private:
    struct CollectionReference {
        AbstractOwnedCollection* collection;
        ModelElement owner; ///< Keeps the collection's memory.
        bool operator==(CollectionReference const&) const = default;
    };

    using Payload = std::variant<std::monostate, bool, unsigned long, double, std::u16string, ModelElement,
                                 CollectionReference, internal::Cell>;

    /// All integers and enumerations travel in 64 bits, widened with their sign.
    template <class T>
    static constexpr bool isWidened = internal::Integer<T> || std::is_enum_v<T>;

    template <class T>
    static constexpr bool isInPlace =
        std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::u16string>;

    template <class T>
    static Payload toPayload(T const& value) {
        if constexpr (isWidened<T>)
            return Payload(std::in_place_type<unsigned long>, static_cast<unsigned long>(value));
        else if constexpr (AnyHandle<T>)
            return Payload(std::in_place_type<ModelElement>, value);
        else if constexpr (isInPlace<T>)
            return Payload(std::in_place_type<T>, value);
        else
            return Payload(std::in_place_type<internal::Cell>, std::in_place, value);
    }

    template <class T>
    Value(ValueMeta const& meta, T const& value) : ValueMeta(meta), m_payload(toPayload(value)) {}

    template <class T>
    static Value checked(ValueMeta const& meta, T const& payload) {
        Value value(meta, payload);
        value.checkCompatible<T>();
        return value;
    }

    template <class Alternative>
    Alternative const& payloadAs() const {
        return present(std::get_if<Alternative>(&m_payload));
    }

    template <class T>
    T const& present(T const* payload) const {
        if (!payload)
            refuseCast();
        return *payload;
    }

    [[noreturn]] void refuseCast() const;

    Payload m_payload;
    std::vector<Value> (*m_extractor)(Value const&) = nullptr;
};

template <class T>
T Value::getValue() const {
    checkCompatible<T>();
    if (!hasPayload())
        return T();
    if constexpr (isWidened<T>)
        return static_cast<T>(payloadAs<unsigned long>());
    else if constexpr (AnyHandle<T>)
        return cast<T>(payloadAs<ModelElement>());
    else if constexpr (isInPlace<T>)
        return payloadAs<T>();
    else
        return present(payloadAs<internal::Cell>().template get<T>());
}

} // namespace rq::zero

template <>
struct std::hash<rq::zero::Value> {
    std::size_t operator()(rq::zero::Value const& value) const { return value.hash(); }
};
