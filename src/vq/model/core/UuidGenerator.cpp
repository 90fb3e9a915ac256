/*
 * Draws UUIDs from a 64-bit Mersenne Twister, seeded once per generator with the 16 bytes of a
 * random UUID from Boost.
 */
#include <vq/model/core/UuidGenerator.hpp>

#include <boost/uuid/random_generator.hpp>

#include <array>
#include <bit>
#include <cstdint>

namespace rq::zero::internal {
namespace {

std::mt19937_64 seededEngine() {
    boost::uuids::uuid const entropy = boost::uuids::random_generator()();
    std::seed_seq seed(entropy.begin(), entropy.end());
    return std::mt19937_64(seed);
}

} // namespace

UuidGenerator::UuidGenerator() : m_engine(seededEngine()) {}

boost::uuids::uuid UuidGenerator::operator()() noexcept {
    auto uuid = std::bit_cast<boost::uuids::uuid>(std::array{m_engine(), m_engine()});
    // Keeps the low four bits, so 0xAB becomes 0x4B.
    uuid.data[6] = static_cast<std::uint8_t>((uuid.data[6] & 0x0F) | 0x40); // The version
    // Keeps the low six bits, so 0xFF becomes 0xBF.
    uuid.data[8] = static_cast<std::uint8_t>((uuid.data[8] & 0x3F) | 0x80); // The variant
    return uuid;
}

} // namespace rq::zero::internal
