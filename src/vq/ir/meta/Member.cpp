/*
 * Works out the structure of the metamodel from a flat table of rows. A member is no more than a
 * row number: its owner is found by walking up from there and its members by walking down, so the
 * order of the rows carries meaning. Base classes, types, opposites and keys are given by name and
 * looked up by a scan of the table. Property indexes are counted afresh from the rows, so moving a
 * stored property within its class changes them.
 */
#include <vq/ir/meta/Member.hpp>

#include <algorithm>
#include <stdexcept>

namespace VQ::ir::metamodel {
namespace {

Text nameOf(Row const& row) {
    return std::visit([](auto const& kind) { return kind.name; }, row);
}

// The first row that fits wins. A name alone may occur on rows of several kinds or owners, so the
// predicate has to narrow the search.
template <class Predicate>
std::optional<Member> findRow(Text name, Predicate predicate) {
    for (std::size_t number = 0; number < rows().size(); ++number)
        if (Member const member(number); nameOf(member.row()) == name && predicate(member))
            return member;
    return std::nullopt;
}

Member declared(std::optional<Member> member, Text name) {
    if (!member)
        throw std::logic_error("The metamodel does not declare '" + std::string(name) + "'.");
    return *member;
}

bool isStored(Member property) {
    return !property.as<Property>().is(derived);
}

} // namespace

std::vector<Member> Member::all() {
    std::vector<Member> members;
    for (std::size_t number = 0; number < rows().size(); ++number)
        members.emplace_back(number);
    return members;
}

std::optional<Member> Member::findType(Text name) {
    return findRow(name, [](Member member) { return member.isType(); });
}

std::string Member::name() const {
    return std::string(nameOf(row()));
}

// A package names its parent, while the owner of any other row is the nearest fitting row above.
// With rows 0 package, 1 class, 2 property, 3 property, 4 class, the owner of 3 is 1 and the owner
// of 4 is 0. The table must therefore open with a package.
Member Member::owner() const {
    if (is<Package>()) {
        Text const parent = as<Package>().parent;
        return declared(findRow(parent, [](Member member) { return member.is<Package>(); }), parent);
    }
    Member above(m_number - 1);
    while (isType() ? !above.is<Package>() : !above.isType())
        --above.m_number;
    return above;
}

std::vector<Member> Member::members() const {
    std::vector<Member> found;
    for (Member below(m_number + 1); below.m_number < rows().size() && !below.is<Package>();
         ++below.m_number) {
        // In a table of package 0, class 1, properties 2 and 3 and class 4, the members of 1 end
        // here at row 4, while those of 0 are 1 and 4.
        if (isType() && below.isType())
            break;
        if (isType() || below.isType())
            found.push_back(below);
    }
    return found;
}

std::string Member::qualifiedName(Text separator) const {
    // The root package has an empty name, which must not leave a leading separator: "ir" stands
    // alone, then come "ir.tag" and "ir.tag.TypeEnum".
    bool const isAtRoot = name().empty() || owner().name().empty();
    return isAtRoot ? name() : owner().qualifiedName(separator).append(separator) + name();
}

std::optional<Member> Member::base() const {
    Text const base = as<Class>().base;
    return base.empty() ? std::nullopt : std::optional(declared(findType(base), base));
}

// The recursion ends at a class without a base, so the bases must not form a cycle.
std::vector<Member> Member::lineage() const {
    std::optional<Member> const superclass = base();
    std::vector<Member> levels = superclass ? superclass->lineage() : std::vector<Member>();
    levels.push_back(*this);
    return levels;
}

// The scan covers the whole table, so if two levels of the lineage declare the name, the earlier
// row wins and not the nearer class.
Member Member::property(Text name) const {
    std::vector<Member> const levels = lineage();
    auto const isOfThisClass = [&](Member member) {
        return member.is<Property>() && std::ranges::count(levels, member.owner()) > 0;
    };
    return declared(findRow(name, isOfThisClass), name);
}

// Own indexes go on where those of the superclass end. A root class with three stored properties
// uses 1 to 3 and has a count of 4, so its subclass starts at 4.
std::size_t Member::firstOwnIndex() const {
    std::optional<Member> const superclass = base();
    return superclass ? superclass->indexCount() : 1;
}

std::size_t Member::indexCount() const {
    return firstOwnIndex() + static_cast<std::size_t>(std::ranges::count_if(members<Property>(), isStored));
}

Text Member::typeName() const {
    return is<Property>() ? as<Property>().type : as<Operation>().type;
}

// Derived properties take no number and leave no gap: if a class starts at 4 and declares a
// stored, a derived and a stored property, the last gets 4 + 1 = 5.
std::optional<std::size_t> Member::index() const {
    if (!isStored(*this) || !owner().is<Class>())
        return std::nullopt;
    auto const isStoredBefore = [&](Member other) { return isStored(other) && other.m_number < m_number; };
    auto const before = std::ranges::count_if(owner().members<Property>(), isStoredBefore);
    return owner().firstOwnIndex() + static_cast<std::size_t>(before);
}

std::optional<Member> Member::propertyOfType(Text name) const {
    return name.empty() ? std::nullopt : std::optional(declared(type(), typeName()).property(name));
}

std::optional<Member> Member::opposite() const {
    return propertyOfType(as<Property>().opposite);
}

std::optional<Member> Member::key() const {
    return propertyOfType(as<Property>().key);
}

std::optional<Member> Member::defaultLiteral() const {
    std::optional<Member> const enumeration = type();
    if (!enumeration || !enumeration->is<Enum>() || !isStored(*this) || as<Property>().isCollection())
        return std::nullopt;
    // The first literal in the table is the default, so reordering literals changes it. An
    // enumeration without literals raises `std::out_of_range`.
    return enumeration->members().at(0);
}

} // namespace VQ::ir::metamodel
