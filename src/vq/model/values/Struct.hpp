#pragma once

#include <vq/model/values/Hash.hpp>

#include <cstddef>
#include <tuple>

/// What every struct datatype does with its fields. `T::fields()` lists them, as a tuple of pointers to
/// members.
namespace rq::zero::internal {

/// The first field that differs decides: -1, 0 or 1. A NaN differs from nothing.
template <class T>
int compareFields(T const& left, T const& right) noexcept {
    int order = 0;
    auto const differs = [&](auto field) {
        order = static_cast<int>(left.*field > right.*field) - static_cast<int>(right.*field > left.*field);
        return order != 0;
    };
    std::apply([&](auto... field) { return (differs(field) || ...); }, T::fields());
    return order;
}

template <class T>
std::size_t hashFields(T const& value) noexcept {
    std::size_t seed = 0;
    std::apply([&](auto... field) { ((seed = combineHash(seed, hashOf(value.*field))), ...); }, T::fields());
    return seed;
}

/// Calls `visit` with the field of `value` at `position`.
template <class T, class Visit>
void visitField(T& value, std::size_t position, Visit const& visit) {
    std::apply([&](auto... field) { ((position-- == 0 ? visit(value.*field) : void()), ...); }, T::fields());
}

} // namespace rq::zero::internal
