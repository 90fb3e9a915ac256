#pragma once

#include <vq/model/meta/Type.hpp>

#include <boost/optional/optional.hpp>

#include <map>
#include <string>

namespace rq::zero::meta {

class EnumLiteral::Impl final : public MetaObject {
public:
    int getValue() const noexcept { return m_value; }
    void setValue(int value) { thawed(m_value) = value; }

    boost::optional<std::u16string> const& getPublicId() const noexcept { return m_publicId; }
    void setPublicId(boost::optional<std::u16string> id) { thawed(m_publicId) = std::move(id); }

    Enum const& getParentEnum() const noexcept { return m_parent; }
    void setParentEnum(Enum const& parent);

private:
    int m_value = 0;
    boost::optional<std::u16string> m_publicId;
    Enum m_parent;
};

/// The literals of an enumeration, by name.
struct LiteralMap : std::map<std::u16string, EnumLiteral> {
    /// Null if no literal has that name.
    EnumLiteral operator[](std::u16string const& name) const;
};

class Enum::Impl final : public Type::Impl {
public:
    Impl() : Type::Impl(TypeKind::ENUMERATION) {}

    PrimitiveType const& getUnderlyingType() const noexcept { return m_underlyingType; }
    void setUnderlyingType(PrimitiveType const& type) { thawed(m_underlyingType) = type; }

    LiteralMap const& getLiterals() const noexcept { return m_literals; }

    /// Of the literals with that value the one with the smallest name, or null.
    EnumLiteral findLiteralByValue(int value) const;

    /// A literal without a public id answers to its name. Null if none matches.
    EnumLiteral findLiteralByPublicId(std::u16string const& id) const;

private:
    friend class EnumLiteral::Impl;

    PrimitiveType m_underlyingType;
    LiteralMap m_literals;
};

} // namespace rq::zero::meta
