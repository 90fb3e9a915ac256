#pragma once

#include <vq/model/core/Uuid.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rq::zero {

/// A counting bloom filter of UUIDs: `contains` answers false only for one that is absent. A counter that
/// has saturated stays so, since it no longer knows how many it stands for.
class SaturatedBloomFilter {
public:
    explicit SaturatedBloomFilter(std::size_t expectedCount)
        : m_counters(std::max(countersPerItem * expectedCount, countersPerItem)) {}

    void add(boost::uuids::uuid const& uuid) noexcept {
        for (std::size_t const slot : slotsOf(uuid))
            if (m_counters[slot] != saturated)
                ++m_counters[slot];
    }

    /// `uuid` must have been added.
    void remove(boost::uuids::uuid const& uuid) noexcept {
        for (std::size_t const slot : slotsOf(uuid))
            if (m_counters[slot] != saturated)
                --m_counters[slot];
    }

    bool contains(boost::uuids::uuid const& uuid) const noexcept {
        return std::ranges::all_of(slotsOf(uuid), [&](std::size_t slot) { return m_counters[slot] != 0; });
    }

private:
    static constexpr std::size_t countersPerItem = 8;
    static constexpr std::uint8_t saturated = 0xFF;

    std::array<std::size_t, 2> slotsOf(boost::uuids::uuid const& uuid) const noexcept {
        std::size_t const hash = services::hashers::RQ0Hasher()(uuid);
        return {hash % m_counters.size(), (hash >> 32) % m_counters.size()};
    }

    std::vector<std::uint8_t> m_counters;
};

} // namespace rq::zero
