/*
 * Converts enumeration values to text and back by literal name, by number or by public id. Reading
 * ends in `valueOf` in all three forms, which turns a null literal into `boost::bad_lexical_cast`.
 */
#include <vq/base/Utf.hpp>
#include <vq/model/values/EnumPropertySerializer.hpp>

#include <boost/lexical_cast.hpp>

namespace rq::zero::meta {
namespace {

int valueOf(EnumLiteral const& literal) {
    if (!literal)
        throw boost::bad_lexical_cast();
    return literal->getValue();
}

} // namespace

std::u16string LiteralNameForm::write(Enum const& enumeration, int value) {
    EnumLiteral const literal = enumeration->findLiteralByValue(value);
    return literal ? literal->getName() : u"";
}

int LiteralNameForm::read(Enum const& enumeration, std::u16string const& text) {
    return valueOf(enumeration->getLiterals()[text]);
}

std::u16string IntegerForm::write(Enum const&, int value) {
    auto const digits = boost::lexical_cast<std::string>(value);
    // Digits and the minus sign are ASCII, so widening each `char` gives valid UTF-16.
    return {digits.begin(), digits.end()};
}

int IntegerForm::read(Enum const& enumeration, std::u16string const& text) {
    // The cast itself raises for text that is no number or does not fit an `int`. A number must
    // also belong to a literal: with literals 0 and 1, `write` turns 7 into "7", but reading "7"
    // raises.
    int const value = boost::lexical_cast<int>(ux::i18n::ustring_to_printable_utf8(text));
    return valueOf(enumeration->findLiteralByValue(value));
}

std::u16string PublicIdForm::write(Enum const& enumeration, int value) {
    EnumLiteral const literal = enumeration->findLiteralByValue(value);
    return literal ? literal->getPublicId().value_or(literal->getName()) : u"";
}

int PublicIdForm::read(Enum const& enumeration, std::u16string const& text) {
    return valueOf(enumeration->findLiteralByPublicId(text));
}

} // namespace rq::zero::meta
