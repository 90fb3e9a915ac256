#pragma once

#include <boost/optional/optional.hpp>
#include <boost/uuid/uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace rq::zero {

/// In the lower-case 8-4-4-4-12 form.
std::u16string uuidToText(boost::uuids::uuid const& uuid);

/// Nothing if `text` is not a UUID.
boost::optional<boost::uuids::uuid> uuidFromText(std::u16string_view text);

namespace services::hashers {

/// The hash of an element's UUID.
struct RQ0Hasher {
    std::size_t operator()(boost::uuids::uuid const& uuid) const noexcept {
        // Callers may number their UUIDs, so both halves count, and each bit reaches many.
        std::uint64_t halves[2];
        std::memcpy(halves, uuid.data, sizeof halves);
        return mix(mix(halves[0]) ^ halves[1]);
    }

private:
    static std::uint64_t mix(std::uint64_t bits) noexcept {
        bits = (bits ^ (bits >> 32)) * 0x9e3779b97f4a7c15;
        return bits ^ (bits >> 32);
    }
};

} // namespace services::hashers
} // namespace rq::zero
