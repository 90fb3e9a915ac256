#pragma once

#include <vq/model/meta/Property.hpp>

namespace rq::zero {

enum class ValueKind { EMPTY = 0, SINGLE = 1, SEQUENCE = 2, SET = 3 };

/// What a `Value` is, apart from what it holds.
class ValueMeta {
public:
    /// Empty, and without a type: it fails every check.
    ValueMeta() = default;

    ValueMeta(meta::Type const& type, ValueKind kind) : m_type(type), m_kind(kind) {}

    /// That of the whole of `property`: a sequence or a set if it is a collection.
    explicit ValueMeta(meta::Property const& property);

    /// For an element, its own class rather than the property's.
    meta::Type const& getType() const noexcept { return m_type; }

    /// Null unless made from a property.
    meta::Property const& getProperty() const noexcept { return m_property; }

    ValueKind getKind() const noexcept { return m_kind; }

    /// False for a sequence or set that holds its own `std::vector` or `std::set`, rather than referring to a
    /// collection of an element.
    bool isManaged() const noexcept { return m_isManaged; }
    void setUnmanaged() noexcept { m_isManaged = false; }

private:
    meta::Type m_type;
    meta::Property m_property;
    ValueKind m_kind = ValueKind::EMPTY;
    bool m_isManaged = true;
};

inline ValueMeta::ValueMeta(meta::Property const& property)
    : m_type(property->getType()), m_property(property) {
    if (property->isSingleValued())
        m_kind = ValueKind::SINGLE;
    else
        m_kind = property->getIsOrdered() ? ValueKind::SEQUENCE : ValueKind::SET;
}

} // namespace rq::zero
