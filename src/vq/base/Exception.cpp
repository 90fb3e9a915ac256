/*
 * Converts exception text between UTF-8 and UTF-16, and joins a message's catalog and key into its
 * identifier.
 */
#include <vq/base/Exception.hpp>
#include <vq/base/Utf.hpp>

namespace plinth::core::except {

std::string IUserException::convert_str(std::u16string const& text) const {
    // An unpaired surrogate becomes U+FFFD here, while the opposite overload raises `InvalidText`
    // for bad bytes.
    return ux::i18n::ustring_to_printable_utf8(text);
}

std::u16string IUserException::convert_str(std::string const& text) const {
    return ux::i18n::utf8_to_ustring(text);
}

std::u16string IUserException::ToUstringImpl() const {
    return convert_str(std::string(what()));
}

std::string IMsgIDException::get_error_id(quarry::BaseMsgID const& message) {
    return message.getCatalog() + ':' + message.getKey();
}

} // namespace plinth::core::except
