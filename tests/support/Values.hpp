#pragma once

#include <support/ChartFixture.hpp>
#include <vector>

namespace vq_test {

/// A single value of the meta type of `T`.
template <class T>
Value plainValue(T const& payload) {
    return Value::createPrimitiveValue(meta::typeOf<T>(), payload);
}

/// A value of the meta type of `T` that has no payload.
template <class T>
Value hollowValue(ValueKind kind = ValueKind::SINGLE) {
    return Value(ValueMeta(meta::typeOf<T>(), kind));
}

template <class T>
std::vector<Value> plainValues(std::vector<T> const& payloads) {
    return Value::toValues(meta::typeOf<T>(), payloads);
}

template <class T>
std::vector<T> payloadsOf(std::vector<Value> const& values) {
    std::vector<T> payloads;
    payloads.reserve(values.size());
    for (Value const& value : values)
        payloads.push_back(value.getValue<T>());
    return payloads;
}

} // namespace vq_test
