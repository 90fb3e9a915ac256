#pragma once

#include <string>
#include <string_view>

namespace ux::i18n {

/// Raises `InvalidText` for an unpaired surrogate.
std::string ustring_to_utf8(std::u16string_view text);

/// Raises `InvalidText` for bytes that are not UTF-8.
std::u16string utf8_to_ustring(std::string_view text);

/// For text that a person reads: an unpaired surrogate becomes U+FFFD.
std::string ustring_to_printable_utf8(std::u16string_view text);

} // namespace ux::i18n
