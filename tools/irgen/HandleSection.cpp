/*
 * Writes the public handle class of a type, its static functions, and the nested `Meta` and
 * `Index` structs. `handleOf` only declares those structs, and `metaOf` defines them, so its
 * header text has to come after the handle's. Concrete types also get a `Builder` declaration and
 * a `create` function, which abstract ones lack.
 */
#include "Sections.hpp"

namespace irgen {
namespace {

constexpr std::string_view handleHeader = R"(
${doc}
class ${Type} : public rq::zero::ElementHandle<${Type}> {
public:
    using Superclass = ${Base};
    using BuilderWrapper = rq::zero::BuilderReference<${Type}>;
    class Impl;
${builder}
    class Constrainables;
    struct Meta;
    struct Index;

    using ElementHandle::ElementHandle;

${create}
    static rq::zero::meta::Class const& metaClass();

    /// That of the metaclass.
    static boost::uuids::uuid const& Uuid();

    // The terms of queries
${terms}
};
)";

constexpr std::string_view createDeclaration = R"(
    /// A new element with default values and no container. With the nil UUID the model picks one.
    static ${Type} create(rq::zero::Model const& model, boost::uuids::uuid const& uuid);

)";

// The metaclass is looked up by its table number on the first call and then kept in a static
// reference. The number has to mean the same row in the meta package, so both must come from the
// same table.
constexpr std::string_view handleSource = R"(
${create}
meta::Class const& ${Type}::metaClass() {
    static auto const& metaClass = MetaPackageVq_ir::getInstance()->member<meta::Class>(${number});
    return metaClass;
}

boost::uuids::uuid const& ${Type}::Uuid() {
    return metaClass()->getUuid();
}

)";

// The constructor of `Impl` is protected, and this call compiles because `Impl` declares the
// handle class a friend.
constexpr std::string_view createDefinition = R"(
${Type} ${Type}::create(Model const& model, boost::uuids::uuid const& uuid) {
    return internal::createElement<${Type}>(new Impl(model, uuid));
}

)";

// Both structs inherit from those of the base class, so `${Type}::Meta::name()` and
// `${Type}::Index::name` also find inherited properties.
constexpr std::string_view metaHeader = R"(
/// The meta object of each property, for reflection.
struct ${Type}::Meta${metaBase} {
${properties}
};

/// The index of each stored property, as observers hear it.
struct ${Type}::Index${indexBase} {
${indexes}
};

)";

constexpr std::string_view propertyDefinition = R"(
meta::Property const& ${Type}::Meta::${name}() {
    static auto const& property = MetaPackageVq_ir::getInstance()->member<meta::Property>(${number});
    return property;
}

)";

} // namespace

// Only the header half of the query terms is used here, because the declarations must stand inside
// the class body while the definitions stand outside it.
Code handleOf(Member type) {
    Names const names = namesOfType(type);
    return {fill(handleHeader, with(names, {{"builder", isConcrete(type) ? "    class Builder;\n" : ""},
                                            {"create", fillIf(isConcrete(type), createDeclaration, names)},
                                            {"terms", staticTermsOf(type).header}})),
            fill(handleSource, with(names, {{"create", fillIf(isConcrete(type), createDefinition, names)}}))};
}

Code metaOf(Member type) {
    Names const names = namesOfType(type);
    bool const hasBase = type.base().has_value();
    std::vector<Member> const properties = type.members<table::Property>();
    std::vector<Member> stored = properties;
    // Properties without an index stay in `Meta` but leave `Index`, as there is no `index` name to
    // fill in for them.
    std::erase_if(stored, [](Member property) { return !property.index(); });

    // For a class without a base, `${Base}` is `rq::zero::ModelElement`. The base clauses are
    // therefore left out on `hasBase`, or the structs would derive from `Meta` and `Index` of the
    // framework class.
    Names const parts{
        {"metaBase", fillIf(hasBase, " : ${Base}::Meta", names)},
        {"indexBase", fillIf(hasBase, " : ${Base}::Index", names)},
        {"properties", forEach(properties, "    static rq::zero::meta::Property const& ${name}();\n")},
        {"indexes", forEach(stored, "    static constexpr unsigned long ${name} = ${index};\n")}};
    return {fill(metaHeader, with(names, parts)), forEach(properties, propertyDefinition)};
}

} // namespace irgen
