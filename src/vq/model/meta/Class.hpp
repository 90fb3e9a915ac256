#pragma once

#include <vq/model/meta/Type.hpp>

#include <string_view>
#include <vector>

namespace rq::zero::meta {

/// The class of a model element. What involves its superclasses is known once the class is registered.
class Class::Impl final : public StructuredType::Impl {
public:
    Impl() : StructuredType::Impl(TypeKind::CLASS) {}

    bool getIsAbstract() const noexcept { return m_isAbstract; }
    void setIsAbstract(bool isAbstract) { thawed(m_isAbstract) = isAbstract; }

    /// Null for `ModelElement`, the root of all classes.
    Class const& getSuperclass() const noexcept { return m_superclass; }
    void setSuperclass(Class const& superclass) { thawed(m_superclass) = superclass; }

    /// Whether this class is `type` or derives from it. Takes constant time.
    bool isSubtypeOf(Type const& type) const noexcept {
        if (!type || type.get()->getKind() != TypeKind::CLASS)
            return false;
        std::size_t const depth = static_cast<Impl const*>(type.get())->m_lineage.size() - 1;
        return depth < m_lineage.size() && m_lineage[depth] == type;
    }

    /// Stored and derived, inherited ones first.
    std::vector<Property> const& getAllProperties() const noexcept { return m_allProperties; }

    /// The properties that have an index, each at its index.
    std::vector<Property> const& getStoredProperties() const noexcept { return m_storedProperties; }

    /// The stored properties that hold elements: this class's own first, then those of each superclass.
    std::vector<Property> const& getRelations() const noexcept { return m_relations; }

    /// Own or inherited; null if there is none of that name.
    Property getProperty(std::u16string_view name) const;
    Operation getOperation(std::u16string_view name) const;

private:
    void complete() override;

    bool m_isAbstract = false;
    Class m_superclass;
    std::vector<Class> m_lineage; ///< From the root down to this class.
    std::vector<Property> m_allProperties;
    std::vector<Property> m_storedProperties;
    std::vector<Property> m_relations;
};

} // namespace rq::zero::meta
