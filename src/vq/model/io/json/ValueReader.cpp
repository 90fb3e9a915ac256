/*
 * Turns JSON nodes into plain values, each by the form that its property's plan names. `readValue`
 * picks the reader for that form, and a structure sends its fields back through `readValue`, so
 * structures can nest. A `KeyMatcher` remembers which keys it has seen, so every object needs its
 * own. A node that does not fit ends in `refuseAt`, which is given the node to blame.
 */
#include <vq/base/Utf.hpp>
#include <vq/model/io/json/Format.hpp>
#include <vq/model/io/json/ValueReader.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace rq::zero::io::json {

using namespace rq0::messages;
using Kind = Node::Kind;

namespace {

/// Whether the whole of `text` is a number that `number` can hold.
template <class Number, class... Base>
bool parse(std::string_view text, Number& number, Base... base) {
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base...);
    // `from_chars` also succeeds when it stops early: "12.5" read as an integer gives 12, with
    // `end` at the point. Only the comparison with the end of the text refuses it.
    return error == std::errc() && end == text.data() + text.size();
}

template <class Integer>
Integer readInteger(Node const& node, Integer least = std::numeric_limits<Integer>::min(),
                    Integer greatest = std::numeric_limits<Integer>::max()) {
    Integer number = 0;
    // A number too large for `Integer` already fails in `parse`, and so does -1 for an unsigned
    // type, since `from_chars` takes no minus sign there. The bounds then narrow what is left.
    if (!node.is(Kind::NUMBER) || !parse(node.text(), number) || number < least || number > greatest)
        refuseAt<UnexpectedJSONValue>(node, "a whole number from " + std::to_string(least) + " to " +
                                                std::to_string(greatest));
    return number;
}

// Takes a number as it is, and an infinity or a NaN from a string, since JSON has no number for
// those. A number beyond the range of a double, such as 1e999, fails in `parse` and is refused at
// the end.
double readReal(Node const& node) {
    if (double real = 0; node.is(Kind::NUMBER) && parse(node.text(), real))
        return real;
    std::string_view const name = node.is(Kind::STRING) ? node.text() : "";
    if (name == reals::infinity)
        return std::numeric_limits<double>::infinity();
    if (name == reals::negativeInfinity)
        return -std::numeric_limits<double>::infinity();
    // Starts as the plain NaN, so that its bare name needs no digits; digits after the prefix
    // replace it.
    std::uint64_t bits = reals::nanBits;
    bool const hasBits =
        name.starts_with(reals::nanPrefix) && parse(name.substr(reals::nanPrefix.size()), bits, 16);
    // The digits must spell a NaN: 7ff0000000000000 are the bits of infinity, and are refused.
    if ((name != reals::nan && !hasBits) || !std::isnan(std::bit_cast<double>(bits)))
        refuseAt<UnexpectedJSONValue>(node, "a number that a double can hold, an infinity or a NaN");
    return std::bit_cast<double>(bits);
}

std::u16string readString(Node const& node) {
    std::string_view const text = expect(node, Kind::STRING, "a string").text();
    // Without a high bit, each byte of UTF-8 is one UTF-16 unit of the same value, so a plain copy
    // will do and the conversion is skipped.
    if (std::ranges::all_of(text, [](char byte) { return (byte & 0x80) == 0; }))
        return {text.begin(), text.end()};
    return blaming(node, [&] { return ux::i18n::utf8_to_ustring(text); });
}

Value readSerialized(PropertyPlan const& plan, Node const& node) {
    meta::Type const& type = plan.property->getType();
    // Only a failed lexical cast becomes a `NoSuchLiteral`; other exceptions, such as the refusal
    // of a node that is no string, pass through as they are.
    try {
        return plan.serializer->parseValue(readString(node), type);
    } catch (boost::bad_lexical_cast const&) {
        refuseAt<NoSuchLiteral>(node, std::string(node.text()), type->getQualifiedName());
    }
}

Value readStructure(PropertyPlan const& plan, Node const& node) {
    // A field that the object leaves out keeps its value from here.
    Value structure = plan.structSerializer->createDefaultValue();
    KeyMatcher fields(plan.fields, plan.property->getType());
    for (Node const& key : expect(node, Kind::OBJECT, "an object")) {
        PropertyPlan const& field = fields.match(key);
        // The result must be assigned back, since `setPropertyValue` answers the structure that
        // holds the new field.
        structure =
            plan.structSerializer->setPropertyValue(structure, field.property, readValue(field, key.value()));
    }
    return structure;
}

/// The value of each lower-case hexadecimal digit, and `notADigit` for any other character.
constexpr unsigned notADigit = 0x10;
constexpr auto digitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(notADigit);
    for (std::size_t value = 0; value < hexDigits.size(); ++value)
        values[static_cast<unsigned char>(hexDigits[value])] = static_cast<std::uint8_t>(value);
    return values;
}();

bool parseUuid(std::string_view text, boost::uuids::uuid& uuid) {
    // The length comes first, as the indexing here and in the loop relies on it.
    if (text.size() != uuidLength || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return false;
    // Gathers the bits of all digits, so that one test after the loop is enough. Digits are at
    // most 0xF, so the bit 0x10 can come only from `notADigit`: a single "g" sets it, and no later
    // digit clears it. `uuid` is overwritten even when the answer is false.
    unsigned allDigits = 0;
    for (std::size_t byte = 0; byte < uuid.size(); ++byte) {
        // Where `char` is signed, a byte above 0x7F would be a negative index without the cast.
        unsigned const high = digitValues[static_cast<unsigned char>(text[uuidDigitPositions[byte]])];
        unsigned const low = digitValues[static_cast<unsigned char>(text[uuidDigitPositions[byte] + 1U])];
        uuid.data[byte] = static_cast<std::uint8_t>(high << 4 | low);
        allDigits |= high | low;
    }
    return (allDigits & notADigit) == 0;
}

} // namespace

boost::uuids::uuid readUuid(Node const& node) {
    boost::uuids::uuid uuid{};
    if (!node.is(Kind::STRING) || !parseUuid(node.text(), uuid))
        refuseAt<UnexpectedJSONValue>(node, "a UUID in lower case");
    return uuid;
}

// Reads back what `ValueWriter::putText` writes: a string, or an array in which numbers stand for
// unpaired surrogates. `["a",55296,"b"]` gives "a", the unit 0xD800 and "b". The bounds keep other
// characters from being given as numbers, and let the cast to `char16_t` lose nothing.
std::u16string readText(Node const& node) {
    if (!node.is(Kind::ARRAY))
        return readString(node);
    std::u16string text;
    for (Node const& piece : node) {
        if (piece.is(Kind::NUMBER))
            text += static_cast<char16_t>(readInteger(piece, 0xD800, 0xDFFF));
        else
            text += readString(piece);
    }
    return text;
}

Value readValue(PropertyPlan const& plan, Node const& node) {
    auto const wrap = [&](auto const& value) { return Value::createPrimitiveValue(plan.property, value); };
    switch (plan.form) {
    case Form::BOOLEAN:
        return wrap(expect(node, Kind::BOOLEAN, "true or false").text() == "true");
    case Form::INT32:
        return wrap(readInteger<int>(node));
    case Form::UINT32:
        return wrap(readInteger<unsigned>(node));
    case Form::UINT64:
        return wrap(readInteger<unsigned long>(node));
    case Form::REAL:
        return wrap(readReal(node));
    case Form::TEXT:
        return wrap(readText(node));
    case Form::ENUMERATION:
        // A number stands for a value that has no literal, as `ValueWriter::putLiteral` writes it.
        return node.is(Kind::NUMBER) ? wrap(readInteger<int>(node)) : readSerialized(plan, node);
    case Form::STRUCTURE:
        return readStructure(plan, node);
    case Form::POINTER:
        // Without a serializer a pointer has no plain spelling, and is refused below like a
        // relation.
        if (plan.serializer)
            return readSerialized(plan, node);
        break;
    case Form::CONTAINMENT:
    case Form::REFERENCE:
        break;
    }
    refuseAt<InvalidValue>(node);
}

void checkKeys(Node const& object, std::initializer_list<std::string_view> names) {
    for (Node const& key : object) {
        if (std::ranges::find(names, key.text()) == names.end())
            refuseAt<UnknownJSONKey>(key, std::string(key.text()));
        // Compares addresses, not contents. In `{"a":1,"a":1}` the lookup leads both keys to one
        // value node, so the key of the other node is refused.
        if (object.find(key.text()) != &key.value())
            refuseAt<RepeatedJSONKey>(key, std::string(key.text()));
    }
}

// Searches in a circle from where the last match ended, at most one round for each key. With plans
// a, b, c and keys a, c, b, the key c is found after passing b, and the search for b wraps round
// to a first. Keys in the order of the plans match at the first try.
PropertyPlan const& KeyMatcher::match(Node const& key) {
    for (std::size_t tried = 0; tried < m_plans.size(); ++tried, ++m_next) {
        if (m_next == m_plans.size())
            m_next = 0;
        if (!key.spells(m_plans[m_next].name))
            continue;
        if (m_matched[m_next])
            refuseAt<RepeatedJSONKey>(key, std::string(key.text()));
        m_matched[m_next] = true;
        // Moves on only after the index is used. `m_next` may now equal the size, which the next
        // call turns into 0.
        return m_plans[m_next++];
    }
    refuseAt<NoSuchStoredProperty>(key, std::string(key.text()), m_type->getQualifiedName());
}

} // namespace rq::zero::io::json
