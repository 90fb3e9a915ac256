#pragma once

#include <vq/model/meta/Type.hpp>

#include <limits>
#include <string>

namespace rq::zero::meta {

/// A member of a structured type that yields values: a property or an operation.
class TypedElement::Impl : public MetaObject {
public:
    /// The upper bound of a collection.
    static constexpr unsigned UNBOUNDED = std::numeric_limits<unsigned>::max();

    /// As in "ir.State.parentState".
    std::u16string getQualifiedName() const {
        return m_owningType ? m_owningType->getQualifiedName() + u'.' + getName() : getName();
    }

    StructuredType const& getOwningType() const noexcept { return m_owningType; }

    Type const& getType() const noexcept { return m_type; }
    void setType(Type const& type) { thawed(m_type) = type; }

    bool getIsOrdered() const noexcept { return m_isOrdered; }
    void setIsOrdered(bool isOrdered) { thawed(m_isOrdered) = isOrdered; }

    unsigned getLower() const noexcept { return m_lower; }
    void setLower(unsigned lower) { thawed(m_lower) = lower; }

    unsigned getUpper() const noexcept { return m_upper; }
    void setUpper(unsigned upper) { thawed(m_upper) = upper; }

protected:
    StructuredType m_owningType;

private:
    Type m_type;
    unsigned m_lower = 0;
    unsigned m_upper = 1;
    bool m_isOrdered = false;
};

} // namespace rq::zero::meta
