/*
 * Holds a message as catalog, key, pattern and arguments, and format() builds the UTF-8 text in
 * one pass over the pattern.
 */
#include <vq/base/BaseMsgID.hpp>
#include <vq/base/Utf.hpp>

namespace quarry {
namespace {

std::string toText(long number) {
    return std::to_string(number);
}

std::string toText(std::string const& text) {
    return text;
}

std::string toText(std::u16string const& text) {
    return ux::i18n::ustring_to_printable_utf8(text);
}

} // namespace

BaseMsgID::BaseMsgID(std::string catalog, std::string key, std::string_view pattern,
                     std::vector<Argument> arguments)
    : m_arguments(std::move(arguments)),
      m_catalog(std::move(catalog)),
      m_key(std::move(key)),
      m_pattern(pattern) {}

std::string BaseMsgID::format() const {
    std::string text;
    for (std::string_view rest = m_pattern; !rest.empty();) {
        bool const isPlaceholder = rest.size() >= 3 && rest[0] == '{' && rest[2] == '}';
        // Anything but a placeholder gets the first slot out of range, and a character below '0'
        // wraps to a huge one, so the test below copies both literally. With two arguments, {5}
        // stays as written.
        auto const slot = isPlaceholder ? static_cast<std::size_t>(rest[1] - '0') : m_arguments.size();
        if (slot < m_arguments.size()) {
            // Only the pattern is scanned, so braces inside an argument are not expanded.
            text += std::visit([](auto const& argument) { return toText(argument); }, m_arguments[slot]);
            rest.remove_prefix(3);
        } else {
            text += rest.front();
            rest.remove_prefix(1);
        }
    }
    return text;
}

} // namespace quarry
