/*
 * Converts UUIDs to UTF-16 text and back through Boost's narrow strings.
 */
#include <vq/model/core/Uuid.hpp>

#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <stdexcept>

namespace rq::zero {

std::u16string uuidToText(boost::uuids::uuid const& uuid) {
    std::string const text = boost::uuids::to_string(uuid);
    return {text.begin(), text.end()};
}

boost::optional<boost::uuids::uuid> uuidFromText(std::u16string_view text) {
    // Narrowing below keeps only the low byte, so U+0141 would pass for "A" (0x41) if it were not
    // turned away here.
    if (std::ranges::any_of(text, [](char16_t unit) { return unit >= 0x80; }))
        return boost::none;
    try {
        return boost::uuids::string_generator()(std::string(text.begin(), text.end()));
    } catch (std::runtime_error const&) {
        return boost::none;
    }
}

} // namespace rq::zero
