/*
 * Writes the terms with which queries name the properties of a class, in two forms: static
 * functions on the handle, and members of a `Constrainables` bundle that belongs to one query.
 * `termOf` decides whether a property gets a term and of which kind, and `forEachTerm` sorts and
 * fills for both forms. The static terms are repeated for the whole lineage, while a bundle lists
 * only its own because it inherits the rest.
 */
#include "Sections.hpp"

#include <algorithm>

namespace irgen {
namespace {

/// In the order in which a class's terms stand.
enum class Term { ATTRIBUTE, RELATION, COLLECTION, NONE };

// Stored references to elements get a term, and so do single values of framework or enum type.
// Derived properties, primitives and collections of plain values get none. The result is also the
// sort key, so the order of the enumerators sets the order of the output.
Term termOf(Member property) {
    auto const& row = property.as<table::Property>();
    auto const type = property.type();
    if (row.is(table::derived))
        return Term::NONE;
    if (holdsElements(property))
        return row.isCollection() ? Term::COLLECTION : Term::RELATION;
    bool const isComparable = !type || type->is<table::FrameworkType>() || type->is<table::Enum>();
    return isComparable && !row.isCollection() ? Term::ATTRIBUTE : Term::NONE;
}

constexpr std::string_view termDeclaration =
    "    static rq::zero::query::${Kind}Term<${T}, ${Type}> const& ${name}();\n";

// The term is built on the first call and lives until the program ends, so callers may keep the
// reference.
constexpr std::string_view termDefinition = R"(
query::${Kind}Term<${T}, ${Type}> const& ${Type}::${name}() {
    static query::${Kind}Term<${T}, ${Type}> const term({}, Meta::${name}());
    return term;
}

)";

constexpr std::string_view bundleHeader = R"(
/// The terms of one query over `${Type}`.
class ${Type}::Constrainables : public ${Base}::Constrainables {
public:
    Constrainables(rq::zero::query::AbstractQuery& query, rq::zero::meta::Class const& metaClass,
                   rq::zero::query::SearchClassMatchMode mode);
    explicit Constrainables(
        std::pair<rq::zero::query::AbstractQuery&, rq::zero::query::SearchClassMatchMode const> const& query);
${members}
};

)";

// The first constructor lets a derived bundle pass its own metaclass up to the base. The second
// starts a query over `${Type}` itself and delegates to the first.
constexpr std::string_view bundleSource = R"(
${Type}::Constrainables::Constrainables(query::AbstractQuery& query, meta::Class const& metaClass,
                                        query::SearchClassMatchMode mode)
    : ${Base}::Constrainables(query, metaClass, mode)${initialisers} {}

${Type}::Constrainables::Constrainables(std::pair<query::AbstractQuery&, query::SearchClassMatchMode const> const& query)
    : Constrainables(query.first, ${Type}::metaClass(), query.second) {}

)";

} // namespace

// `level` supplies the properties and `type` the class that the terms are for; they differ for
// inherited properties.
std::string forEachTerm(Member level, Member type, std::string_view snippet) {
    std::vector<Member> properties = level.members<table::Property>();
    std::erase_if(properties, [](Member property) { return termOf(property) == Term::NONE; });
    // The sort is stable, so table order holds within each kind: relation `a`, attribute `b`,
    // collection `c`, attribute `d` come out as `b`, `d`, `a`, `c`.
    std::ranges::stable_sort(properties, {}, termOf);

    std::string text;
    for (Member const property : properties) {
        Term const term = termOf(property);
        std::string const kind = term == Term::ATTRIBUTE ? "Attribute" : "Relation";
        // `Type` replaces the owner's name, or an inherited term would be typed for the base
        // class. Bundles have no separate kind for collections, so `BundledKind` treats them as
        // relations, while `Kind` keeps them apart.
        text += fill(snippet, with(namesOfFeature(property),
                                   {{"Type", type.name()},
                                    {"BundledKind", kind},
                                    {"Kind", term == Term::COLLECTION ? "Collection" : kind}}));
    }
    return text;
}

Code staticTermsOf(Member type) {
    Code code;
    for (Member const level : type.lineage()) {
        code.header += forEachTerm(level, type, termDeclaration);
        code.source += forEachTerm(level, type, termDefinition);
    }
    return code;
}

Code bundleOf(Member type) {
    std::string const members =
        forEachTerm(type, type, "    rq::zero::query::Bundled${BundledKind}<${T}> ${name};\n");
    // Each initialiser begins with a comma because it follows the one of the base. Members and
    // initialisers come from the same sorted list, which keeps initialisation in the order of
    // declaration.
    Names const names = with(
        namesOfType(type),
        {{"members", members.empty() ? "" : '\n' + members},
         {"initialisers",
          forEachTerm(type, type, ",\n      ${name}(query::InstanceAttachment(*this), Meta::${name}())")}});
    return {fill(bundleHeader, names), fill(bundleSource, names)};
}

} // namespace irgen
