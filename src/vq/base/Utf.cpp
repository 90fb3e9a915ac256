/*
 * Converts between UTF-8 and UTF-16, either strictly, so that ill-formed input raises
 * `InvalidText`, or leniently for display, so that bad units are replaced and the rest is kept.
 */
#include <vq/base/Messages.hpp>
#include <vq/base/Utf.hpp>

#include <boost/locale/encoding_utf.hpp>

namespace ux::i18n {
namespace {

template <class To, class From>
std::basic_string<To> convert(std::basic_string_view<From> text) {
    namespace conv = boost::locale::conv;
    try {
        // Without `stop`, Boost would skip ill-formed input silently instead of throwing.
        return conv::utf_to_utf<To>(text.data(), text.data() + text.size(), conv::stop);
    } catch (conv::conversion_error const&) {
        rq::zero::reportException(rq0::messages::InvalidText());
    }
}

} // namespace

std::string ustring_to_utf8(std::u16string_view text) {
    return convert<char>(text);
}

std::u16string utf8_to_ustring(std::string_view text) {
    return convert<char16_t>(text);
}

std::string ustring_to_printable_utf8(std::u16string_view text) {
    namespace utf = boost::locale::utf;
    constexpr utf::code_point replacementCharacter = 0xFFFD;

    std::string result;
    for (auto position = text.begin(); position != text.end();) {
        auto const start = position;
        utf::code_point character = utf::utf_traits<char16_t>::decode(position, text.end());
        if (character == utf::illegal || character == utf::incomplete) {
            character = replacementCharacter;
            // A failed decode may already have consumed the unit after an unpaired high surrogate.
            // Resuming one past `start` keeps it: D800 0041 gives U+FFFD, then "A".
            position = start + 1;
        }
        utf::utf_traits<char>::encode(character, std::back_inserter(result));
    }
    return result;
}

} // namespace ux::i18n
