#pragma once

#include <vq/model/values/Value.hpp>

#include <boost/optional/optional.hpp>

#include <set>
#include <string>
#include <vector>

namespace rq::zero::meta {

/// Turns the values of one type into text and back, in one format.
class PropertySerializer {
public:
    virtual ~PropertySerializer() = default;

    virtual boost::optional<std::u16string> serializeOptionalValue(Value const&) const { return boost::none; }
    virtual Value toOptionalValue(Value const& value) const { return value; }

    virtual std::u16string serializeValue(Value const& value) const = 0;

    /// Raises `boost::bad_lexical_cast` for a text that stands for no value.
    virtual Value parseValue(std::u16string const& text, Type const& type) const = 0;
    virtual Value parseOptionalValue(std::u16string const& text, Type const& type) const = 0;

    virtual Value createEmptyOptionalValue(Type const& type) const = 0;

    /// The zero of the type, even if an enumeration has no literal for it.
    virtual Value createDefaultValue(Type const& type) const = 0;

    virtual void releaseValue(Value&&, Type const&) const {}

    virtual Value combineAsUnmanagedSequenceValue(Type const& type,
                                                  std::vector<Value> const& values) const = 0;
    virtual Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const = 0;
};

/// A serializer of payloads of type `T`, which leaves only the text form open.
template <class T>
class DefaultPropertySerializer : public PropertySerializer {
public:
    explicit DefaultPropertySerializer(Type const& type) : m_type(type) {}

    virtual std::u16string doSerializeValue(T const& value) const = 0;
    virtual T doParseValue(std::u16string const& text) const = 0;

    std::u16string serializeValue(Value const& value) const final {
        return doSerializeValue(value.getValue<T>());
    }

    Value parseValue(std::u16string const& text, Type const& type) const final {
        return Value::createPrimitiveValue<T>(type, doParseValue(text));
    }

    Value parseOptionalValue(std::u16string const& text, Type const& type) const final {
        return parseValue(text, type);
    }
    Value createEmptyOptionalValue(Type const& type) const final {
        return Value(ValueMeta(type, ValueKind::EMPTY));
    }
    Value createDefaultValue(Type const& type) const final {
        return Value::createPrimitiveValue<T>(type, T());
    }

    Value combineAsUnmanagedSequenceValue(Type const& type, std::vector<Value> const& values) const final {
        return Value::combine<std::vector<T>>(type, values);
    }

    Value combineAsUnmanagedSetValue(Type const& type, std::vector<Value> const& values) const final {
        return Value::combine<std::set<T>>(type, values);
    }

protected:
    Type const& getValueType() const noexcept { return m_type; }

private:
    Type m_type;
};

/// For links to objects in memory: every value is written as the empty text, and every text reads as null.
template <class T>
class TransientOnlyPropertySerializer final : public DefaultPropertySerializer<T> {
public:
    using DefaultPropertySerializer<T>::DefaultPropertySerializer;

    std::u16string doSerializeValue(T const&) const override { return {}; }
    T doParseValue(std::u16string const&) const override { return T(); }
};

} // namespace rq::zero::meta
