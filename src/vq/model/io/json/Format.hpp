#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// What the writer and the reader agree on. docs/json-format.md describes it.
namespace rq::zero::io::json {

inline constexpr int formatVersion = 1;

/// How many elements may lie one inside the other, the root included. Both directions recurse that far.
inline constexpr std::size_t maxNesting = 1200;

namespace keys {
inline constexpr std::string_view version = "version";
inline constexpr std::string_view root = "root";
inline constexpr std::string_view metaClass = "class";
inline constexpr std::string_view proxy = "proxy";
inline constexpr std::string_view uuid = "uuid";
inline constexpr std::string_view model = "model";
} // namespace keys

/// The doubles that JSON has no number for.
namespace reals {
inline constexpr std::string_view infinity = "Infinity";
inline constexpr std::string_view negativeInfinity = "-Infinity";
inline constexpr std::string_view nan = "NaN";
inline constexpr std::uint64_t nanBits = 0x7ff8'0000'0000'0000;
/// Any other NaN: this, then its bits in hexadecimal.
inline constexpr std::string_view nanPrefix = "NaN:";
} // namespace reals

/// A UUID is written in lower case, as 8-4-4-4-12 digits. This is where the two digits of each byte stand.
inline constexpr std::uint8_t uuidDigitPositions[] = {0,  2,  4,  6,  9,  11, 14, 16,
                                                      19, 21, 24, 26, 28, 30, 32, 34};
inline constexpr std::string_view hexDigits = "0123456789abcdef";
inline constexpr std::size_t uuidLength = 36;

} // namespace rq::zero::io::json
