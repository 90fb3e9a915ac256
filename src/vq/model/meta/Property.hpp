#pragma once

#include <vq/model/meta/TypedElement.hpp>

#include <boost/optional/optional.hpp>

#include <bitset>
#include <memory>
#include <string>

namespace rq::zero {

namespace internal {
class PropertyAccess;
}

/// How many values a property holds.
enum class ValueFlags { SINGLE = 1, COLLECTION = 2, KEYED_MAP = 6 };

namespace meta {

/// One bit for each property index of a class.
using PropertyBits = std::bitset<64>;

/// A property of a class, or a field of a datatype.
class Property::Impl final : public TypedElement::Impl {
public:
    /// The index of a derived property, and of a field.
    static constexpr unsigned long NO_INDEX = std::numeric_limits<unsigned long>::max();

    Impl(ValueFlags flags, bool isComposite);

    void setOwningType(StructuredType const& type);

    ValueFlags getValueFlags() const noexcept { return m_flags; }
    bool isSingleValued() const noexcept { return m_flags == ValueFlags::SINGLE; }

    /// Whether the owner contains what the property holds.
    bool getIsComposite() const noexcept { return m_isComposite; }

    /// Whether this is the child's end of a containment.
    bool isContainerReference() const noexcept { return m_opposite && m_opposite.get()->m_isComposite; }

    /// The position among the stored properties of the class, inherited ones first.
    unsigned long getIndex() const noexcept { return m_index; }
    void setIndex(unsigned long index) { thawed(m_index) = index; }

    bool getIsDerived() const noexcept { return m_isDerived; }
    void setIsDerived(bool isDerived) { thawed(m_isDerived) = isDerived; }

    bool getIsReadOnly() const noexcept { return m_isReadOnly; }
    void setIsReadOnly(bool isReadOnly) { thawed(m_isReadOnly) = isReadOnly; }

    bool getIsUnique() const noexcept { return m_isUnique; }
    void setIsUnique(bool isUnique) { thawed(m_isUnique) = isUnique; }

    bool getIsTransient() const noexcept { return m_isTransient; }
    void setIsTransient(bool isTransient) { thawed(m_isTransient) = isTransient; }

    /// Whether the property refuses elements and proxies of other models, as every containment does.
    bool getIsModelLocal() const noexcept { return m_isModelLocal || m_isComposite; }
    void setIsModelLocal(bool isModelLocal) { thawed(m_isModelLocal) = isModelLocal; }

    /// The name of an enumeration's default literal.
    boost::optional<std::u16string> const& getDefaultValue() const noexcept { return m_defaultValue; }
    void setDefaultValue(boost::optional<std::u16string> text) { thawed(m_defaultValue) = std::move(text); }

    /// The other end of a two-way association.
    Property const& getOpposite() const noexcept { return m_opposite; }
    void setOpposite(Property const& opposite) { thawed(m_opposite) = opposite; }

    /// The property of its elements by which a keyed map files them.
    Property const& getQualifiedBy() const noexcept { return m_qualifiedBy; }
    void setQualifiedBy(Property const& key) { thawed(m_qualifiedBy) = key; }

    bool getIsQualificationUnique() const noexcept { return m_isQualificationUnique; }
    void setIsQualificationUnique(bool isUnique) { thawed(m_isQualificationUnique) = isUnique; }

    /// How the framework reaches this property in an element. Null for a field.
    zero::internal::PropertyAccess const* getAccess() const noexcept { return m_access.get(); }
    void setAccess(std::shared_ptr<zero::internal::PropertyAccess const> access) {
        thawed(m_access) = std::move(access);
    }

private:
    std::shared_ptr<zero::internal::PropertyAccess const> m_access;
    unsigned long m_index = NO_INDEX;
    Property m_opposite;
    Property m_qualifiedBy;
    ValueFlags m_flags;
    bool m_isComposite;
    bool m_isDerived = false;
    bool m_isReadOnly = false;
    bool m_isUnique = false;
    bool m_isTransient = false;
    bool m_isModelLocal = false;
    bool m_isQualificationUnique = false;
    boost::optional<std::u16string> m_defaultValue;
};

/// Raises `NoSuchProperty` for a property, null or not, that `type` does not have.
[[noreturn]] void refuseProperty(Property const& property, Type const& type);

} // namespace meta
} // namespace rq::zero
