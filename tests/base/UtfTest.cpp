/*
 * Pins the conversion between UTF-16 and UTF-8, including which malformed input is refused and
 * which is replaced when the text is only to be printed.
 */
#include <vq/base/Utf.hpp>

#include <support/ChartFixture.hpp>

namespace vq_test {
namespace {

using namespace ux::i18n;
using namespace std::string_literals;

TEST(Utf, ConvertsCharactersOfEveryLengthBothWays) {
    // The `s` suffix keeps the text behind the embedded null.
    EXPECT_EQ(ustring_to_utf8(u"a\0é€😀"s), "a\0é€😀"s);
    EXPECT_EQ(utf8_to_ustring("a\0é€😀"s), u"a\0é€😀"s);
}

TEST(Utf, RefusesBytesThatAreNotUtf8) {
    // A stray continuation, a cut-off character, an overlong one, a surrogate, and one beyond U+10FFFF.
    for (char const* bytes : {"\x80", "a\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_REFUSED(utf8_to_ustring(bytes), InvalidText) << testing::PrintToString(bytes);
}

TEST(Utf, RefusesAnUnpairedSurrogateUnlessTheTextIsOnlyToBeRead) {
    // In the last case the two surrogates stand in the wrong order, so each becomes its own
    // U+FFFD, while the valid pair after them survives.
    std::pair<std::u16string, std::string> const cases[] = {
        {u"a\xD800", "a\uFFFD"}, {u"\xD800z", "\uFFFDz"}, {u"\xDC00\xD800😀", "\uFFFD\uFFFD😀"}};
    for (auto const& [text, printable] : cases) {
        EXPECT_REFUSED(ustring_to_utf8(text), InvalidText) << printable;
        EXPECT_EQ(ustring_to_printable_utf8(text), printable);
    }
}

} // namespace
} // namespace vq_test
