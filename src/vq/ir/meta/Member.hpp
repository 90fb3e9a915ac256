#pragma once

#include <vq/ir/meta/Metamodel.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace VQ::ir::metamodel {

/// A row of the table, with all that follows from its place there. A name that the table uses but does not
/// declare raises `std::logic_error`, which stops the generator and so the build.
class Member {
public:
    explicit Member(std::size_t number) : m_number(number) {}

    static std::vector<Member> all();

    /// Nothing for a primitive type of the framework's that has no row.
    static std::optional<Member> findType(Text name);

    std::size_t number() const { return m_number; }
    Row const& row() const { return rows()[m_number]; }
    bool operator==(Member const&) const = default;

    template <class Kind>
    bool is() const {
        return std::holds_alternative<Kind>(row());
    }

    template <class Kind>
    Kind const& as() const {
        return std::get<Kind>(row());
    }

    bool isType() const { return !is<Package>() && !isPartOfType(); }
    std::string name() const;

    /// The type of a property, operation or literal; the package of a type or of another package.
    Member owner() const;

    /// The types of a package; the properties, operations or literals of a type.
    std::vector<Member> members() const;

    template <class Kind>
    std::vector<Member> members() const {
        std::vector<Member> found = members();
        std::erase_if(found, [](Member member) { return !member.is<Kind>(); });
        return found;
    }

    /// The names from the root package down, such as "ir.tag.TypeEnum".
    std::string qualifiedName(Text separator = ".") const;

    // Of a class

    std::optional<Member> base() const;

    /// From the root class down to this one.
    std::vector<Member> lineage() const;

    /// The property of that name, own or inherited.
    Member property(Text name) const;

    /// How many property indexes it has, the framework's index 0 included.
    std::size_t indexCount() const;

    // Of a property or an operation

    Text typeName() const;
    std::optional<Member> type() const { return findType(typeName()); }

    // Of a property

    /// Nothing for a derived property, and for a field.
    std::optional<std::size_t> index() const;
    std::optional<Member> opposite() const;
    std::optional<Member> key() const;

    /// The default of a stored enumeration.
    std::optional<Member> defaultLiteral() const;

private:
    bool isPartOfType() const { return is<Property>() || is<Operation>() || is<Literal>(); }
    std::size_t firstOwnIndex() const;
    std::optional<Member> propertyOfType(Text name) const;

    std::size_t m_number;
};

} // namespace VQ::ir::metamodel
