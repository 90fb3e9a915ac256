/*
 * Spells plain values as JSON in a buffer that is kept longer than the text, with `m_length`
 * marking where the text ends. `putValue` picks the spelling by the form of the plan, and is
 * called again for each field of a structure. Pieces are written where `extend` points, and `take`
 * finally cuts off the spare room and gives the text away.
 */
#include <vq/model/io/json/Format.hpp>
#include <vq/model/io/json/ValueWriter.hpp>

#include <boost/locale/utf.hpp>

#include <array>
#include <bit>
#include <cmath>

namespace rq::zero::io::json {

namespace utf = boost::locale::utf;

namespace {

/// The two hexadecimal digits of each byte.
constexpr auto digitPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (std::size_t byte = 0; byte < pairs.size(); ++byte)
        pairs[byte] = {hexDigits[byte >> 4], hexDigits[byte & 0xF]};
    return pairs;
}();

} // namespace

// Setting `m_length` to 0 lets the writer begin another text: whatever size the moved string is
// left with counts as spare room.
std::string ValueWriter::take() {
    m_text.resize(std::exchange(m_length, 0));
    return std::move(m_text);
}

// May move the buffer, so a pointer from an earlier `extend` must not be used after this.
void ValueWriter::makeRoom(std::size_t count) {
    constexpr std::size_t spare = 4096;
    m_text.resize(m_length + count + spare);
}

void ValueWriter::putValue(PropertyPlan const& plan, Value const& value) {
    switch (plan.form) {
    case Form::BOOLEAN:
        put(value.getValue<bool>() ? "true" : "false");
        break;
    case Form::INT32:
        putNumber(value.getValue<int>());
        break;
    case Form::UINT32:
        putNumber(value.getValue<unsigned>());
        break;
    case Form::UINT64:
        putNumber(value.getValue<unsigned long>());
        break;
    case Form::REAL:
        putReal(value.getValue<double>());
        break;
    case Form::TEXT:
        putText(value.getValue<std::u16string>());
        break;
    case Form::ENUMERATION:
        putLiteral(plan, value);
        break;
    case Form::STRUCTURE:
        putStructure(plan, value);
        break;
    case Form::POINTER:
    case Form::CONTAINMENT:
    case Form::REFERENCE:
        refuse<rq0::messages::InvalidValue>();
    }
}

void ValueWriter::putUuid(boost::uuids::uuid const& uuid) {
    constexpr std::string_view pattern = R"("00000000-0000-0000-0000-000000000000")";
    char* const quoted = extend(pattern.size());
    // The pattern brings the quotes and hyphens, and the loop overwrites the zeros. The 1 added to
    // each position skips the opening quote.
    pattern.copy(quoted, pattern.size());
    for (std::size_t byte = 0; byte < uuid.size(); ++byte)
        std::memcpy(quoted + 1 + uuidDigitPositions[byte], &digitPairs[uuid.data[byte]], 2);
}

void ValueWriter::putReal(double real) {
    auto const bits = std::bit_cast<std::uint64_t>(real);
    // Compares bits, because a NaN equals nothing, itself included. Any other NaN is written with
    // its bits in hexadecimal, so that `readReal` restores its sign and payload.
    if (bits == reals::nanBits)
        putName(reals::nan);
    else if (std::isnan(real))
        put('"').put(reals::nanPrefix).putNumber(bits, 16).put('"');
    else if (std::isinf(real))
        putName(real > 0 ? reals::infinity : reals::negativeInfinity);
    else if (real == 0 && std::signbit(real))
        put("-0.0"); // Many readers take "-0" for an integer, and lose the sign.
    else
        putNumber(real);
}

void ValueWriter::putLiteral(PropertyPlan const& plan, Value const& value) {
    // A value without a literal has no name, and goes out as its number, which `readValue` accepts
    // too.
    if (std::u16string const name = plan.serializer->serializeValue(value); !name.empty())
        putText(name);
    else
        putNumber(value.getValue<int>());
}

void ValueWriter::putStructure(PropertyPlan const& plan, Value const& structure) {
    put('{');
    for (PropertyPlan const& field : plan.fields) {
        if (&field != plan.fields.data())
            put(',');
        putKey(field.name)
            .putValue(field, plan.structSerializer->getPropertyValue(structure, field.property));
    }
    put('}');
}

// Writes one string if it can, and otherwise an array. For "a", the unit 0xD800 and "b" it first
// puts `"a"`, then inserts the bracket before it, and ends with `["a",55296,"b"]`. A lone
// surrogate gives `["",55296,""]`.
void ValueWriter::putText(std::u16string_view text) {
    // An offset and not a pointer, since the buffer may move while the string is put.
    std::size_t const start = m_length;
    std::u16string_view rest = putUnicode(text);
    if (rest.empty())
        return;

    // No JSON string that every reader takes can hold an unpaired surrogate, so those stand between strings.
    m_text.insert(start, 1, '[');
    // The insertion made the buffer longer by itself, so only the length of the text has to
    // follow.
    ++m_length;
    while (!rest.empty()) {
        put(',').putNumber(static_cast<unsigned>(rest.front())).put(',');
        rest = putUnicode(rest.substr(1));
    }
    put(']');
}

std::u16string_view ValueWriter::putUnicode(std::u16string_view text) {
    put('"');
    while (!text.empty()) {
        auto next = text.begin();
        utf::code_point const character = utf::utf_traits<char16_t>::decode(next, text.end());
        // A low surrogate on its own, or a high one without its partner, ends the string. `next`
        // may have moved on, but `text` has not, so the rest begins with that surrogate.
        if (character == utf::illegal || character == utf::incomplete)
            break;
        putCharacter(character);
        text = {next, text.end()};
    }
    put('"');
    return text;
}

void ValueWriter::putCharacter(char32_t character) {
    using Utf8 = utf::utf_traits<char>;
    if (character == '"' || character == '\\')
        put('\\').put(static_cast<char>(character));
    else if (character == '\n')
        put("\\n");
    else if (character < ' ')
        put("\\u00").put(hexDigits[character >> 4]).put(hexDigits[character & 0xF]);
    else
        Utf8::encode(character, extend(static_cast<std::size_t>(Utf8::width(character))));
}

} // namespace rq::zero::io::json
