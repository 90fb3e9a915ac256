#pragma once

#include <vq/model/meta/Enum.hpp>
#include <vq/model/values/PropertySerializer.hpp>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <string>

namespace rq::zero::meta {

// The text forms of an enumeration value. Reading a text that names no literal raises
// `boost::bad_lexical_cast`.

/// A value without a literal is written as the empty text.
struct LiteralNameForm {
    static std::u16string write(Enum const& enumeration, int value);
    static int read(Enum const& enumeration, std::u16string const& text);
};

/// Every value is written, as a decimal number.
struct IntegerForm {
    static std::u16string write(Enum const& enumeration, int value);
    static int read(Enum const& enumeration, std::u16string const& text);
};

/// A literal without a public id goes by its name.
struct PublicIdForm {
    static std::u16string write(Enum const& enumeration, int value);
    static int read(Enum const& enumeration, std::u16string const& text);
};

template <class E, class Form>
class EnumPropertySerializer final : public DefaultPropertySerializer<E> {
public:
    using DefaultPropertySerializer<E>::DefaultPropertySerializer;

    std::u16string doSerializeValue(E const& value) const override {
        return Form::write(cast<Enum>(this->getValueType()), static_cast<int>(value));
    }

    E doParseValue(std::u16string const& text) const override {
        return static_cast<E>(Form::read(cast<Enum>(this->getValueType()), text));
    }
};

template <class E>
using EnumPropertySerializerAsName = EnumPropertySerializer<E, LiteralNameForm>;

template <class E>
using EnumPropertySerializerAsValue = EnumPropertySerializer<E, IntegerForm>;

template <class E>
using EnumPropertySerializerAsPublicId = EnumPropertySerializer<E, PublicIdForm>;

} // namespace rq::zero::meta
