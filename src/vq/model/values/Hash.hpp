#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <type_traits>
#include <vector>

namespace rq::zero {

/// Folds `hash` into `seed`. Callers store these figures, so they must not follow Boost's `hash_combine`,
/// which differs between its releases.
constexpr std::size_t combineHash(std::size_t seed, std::size_t hash) noexcept {
    constexpr std::size_t multiplier = 0xc6a4a7935bd1e995;
    hash *= multiplier;
    hash ^= hash >> 47;
    hash *= multiplier;
    return (seed ^ hash) * multiplier + 0xe6546b64;
}

/// The hash of a value's payload. Integers and enumerations hash to their value, widened with its sign.
template <class T>
struct PayloadHash {
    std::size_t operator()(T const& value) const noexcept {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<std::size_t>(value);
        else
            return std::hash<T>()(value);
    }
};

template <class T>
std::size_t hashOf(T const& value) noexcept {
    return PayloadHash<T>()(value);
}

/// The fold of the items' hashes, in order, from 0.
template <class Range>
std::size_t hashOfRange(Range const& items) noexcept {
    std::size_t seed = 0;
    for (auto const& item : items)
        seed = combineHash(seed, hashOf(item));
    return seed;
}

template <class T>
struct PayloadHash<std::vector<T>> {
    std::size_t operator()(std::vector<T> const& items) const noexcept { return hashOfRange(items); }
};

template <class T>
struct PayloadHash<std::set<T>> {
    std::size_t operator()(std::set<T> const& items) const noexcept { return hashOfRange(items); }
};

} // namespace rq::zero
