/*
 * Decides from a value's meta type and kind, without a look at the payload, whether it can be read
 * as a given C++ type. `Value::checkCompatible` asks `Compatibility<T>::accepts`; the
 * specialisation for the shape of `T` checks the kind, and `typeFits` checks the type of the value
 * or of its items.
 */
#pragma once

#include <vq/model/meta/Class.hpp>
#include <vq/model/meta/StandardTypes.hpp>
#include <vq/model/values/ValueMeta.hpp>

#include <boost/optional/optional.hpp>

#include <set>
#include <type_traits>
#include <vector>

namespace rq::zero::internal {

template <class T>
concept Integer = std::is_integral_v<T> && !std::is_same_v<T, bool>;

inline bool isEnumType(meta::Type const& type) noexcept {
    return type && type.get()->getKind() == meta::TypeKind::ENUMERATION;
}

inline bool isSubtype(meta::Type const& type, meta::Class const& metaClass) noexcept {
    return type && type.get()->getKind() == meta::TypeKind::CLASS &&
           static_cast<meta::Class::Impl const*>(type.get())->isSubtypeOf(metaClass);
}

/// Whether the values of `type` can be read as `T`. Those of any enumeration can be read as integers.
template <class T>
bool typeFits(meta::Type const& type) {
    // Enumerations fit integers one way only: `Integer` is false for an enumeration `T`, which
    // therefore needs its exact meta type.
    if constexpr (AnyHandle<T>)
        return isSubtype(type, T::metaClass());
    else
        return type == meta::typeOf<T>() || (Integer<T> && isEnumType(type));
}

/// Which values can be read as `T`.
template <class T>
struct Compatibility {
    static bool accepts(ValueMeta const& value) {
        // A handle can be null by itself, so it also reads an empty value; any other `T` needs
        // `boost::optional` for that.
        bool const isNoElement = AnyHandle<T> && value.getKind() == ValueKind::EMPTY;
        return (value.getKind() == ValueKind::SINGLE || isNoElement) && typeFits<T>(value.getType());
    }
};

template <class T>
struct Compatibility<boost::optional<T>> {
    static bool accepts(ValueMeta const& value) {
        // Relies on the order of the enumerators: every kind up to `SINGLE` passes.
        return value.getKind() <= ValueKind::SINGLE && typeFits<T>(value.getType());
    }
};

template <class T, ValueKind Kind>
struct ContainerCompatibility {
    // `Value::createUnmanagedValue` takes the kind of its new value from here.
    static constexpr ValueKind kind = Kind;

    static bool accepts(ValueMeta const& value) {
        return value.getKind() == Kind && !value.isManaged() && typeFits<T>(value.getType());
    }
};

template <class T>
struct Compatibility<std::vector<T>> : ContainerCompatibility<T, ValueKind::SEQUENCE> {};

template <class T>
struct Compatibility<std::set<T>> : ContainerCompatibility<T, ValueKind::SET> {};

} // namespace rq::zero::internal
