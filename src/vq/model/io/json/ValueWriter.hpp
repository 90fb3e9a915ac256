#pragma once

#include <vq/model/io/json/Plans.hpp>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace rq::zero::io::json {

/// A growing JSON text, and how each kind of plain value is spelled in it.
class ValueWriter {
public:
    std::string take();

    /// As it stands.
    ValueWriter& put(std::string_view piece) {
        std::memcpy(extend(piece.size()), piece.data(), piece.size());
        return *this;
    }

    ValueWriter& put(char character) {
        *extend(1) = character;
        return *this;
    }

    /// For the names of the format and of the metamodel, which need no escapes.
    ValueWriter& putName(std::string_view name) { return put('"').put(name).put('"'); }
    ValueWriter& putKey(std::string_view name) { return putName(name).put(':'); }

    /// With the fewest digits that read back as the same number.
    template <class Number, class... Base>
    ValueWriter& putNumber(Number number, Base... base) {
        char digits[32];
        return put(std::string_view(digits, std::to_chars(digits, std::end(digits), number, base...).ptr));
    }

    template <class Item, class PutItem>
    void putArray(std::vector<Item> const& items, PutItem const& putItem) {
        put('[');
        for (Item const& item : items) {
            if (&item != items.data())
                put(',');
            putItem(item);
        }
        put(']');
    }

    void putUuid(boost::uuids::uuid const& uuid);
    void putText(std::u16string_view text);

    /// One value of an attribute.
    void putValue(PropertyPlan const& plan, Value const& value);

private:
    void putReal(double real);
    void putLiteral(PropertyPlan const& plan, Value const& value);
    void putStructure(PropertyPlan const& plan, Value const& structure);

    /// Puts `text` as a string, as far as its first unpaired surrogate, and answers the rest.
    std::u16string_view putUnicode(std::u16string_view text);
    void putCharacter(char32_t character);

    /// Makes the text `count` characters longer, and answers where they go.
    char* extend(std::size_t count) {
        if (count > m_text.size() - m_length)
            makeRoom(count);
        return m_text.data() + std::exchange(m_length, m_length + count);
    }

    [[gnu::noinline]] void makeRoom(std::size_t count);

    std::string
        m_text; ///< Longer than the text, so that adding a piece is no call into the standard library.
    std::size_t m_length = 0;
};

} // namespace rq::zero::io::json
