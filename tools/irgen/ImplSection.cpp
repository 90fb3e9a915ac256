/*
 * Writes the `Impl` class behind a handle by fitting the facet sections of its properties into one
 * header and one source template. In the generated code, creation from a builder has three parts:
 * the constructor copies plain values, `linkReferences` connects existing elements, and
 * `cascadeCreation` makes the children. Each part handles the class's own properties and passes
 * `level.above()` to the base class, so every class deals only with its own builder level.
 */
#include "Facet.hpp"
#include "Sections.hpp"

namespace irgen {
namespace {

// The default `metaClass` takes effect only for the class being created. Each constructor hands
// its argument to the base, so an inherited `Impl` receives the metaclass of the actual element
// and not its own.
constexpr std::string_view header = R"(
/// The element behind a `${Type}` handle.
///
/// Each `set` and `createInto` is one transaction that keeps the other end of an association in step, and a
/// `set` does nothing if the value is the same. A `basicSet` changes this end alone.
class ${Type}::Impl : public ${Base}::Impl {
public:
    class Storage;
    class BuilderImpl;
    template <class B>
    class BuilderBase;

    ${Type} This() const { return ${Type}(this); }

${declarations}
${operations}
${destroyHook}
    rq::zero::ModelElement::Impl::Storage* createStorage() const override;

    /// Called once, by the meta package.
    static void bindProperties(MetaPackageVq_ir const& package);

protected:
    friend ${Type};
${builderFriend}

    Impl(rq::zero::Model const& model, boost::uuids::uuid const& uuid,
         rq::zero::meta::Class const& metaClass = ${Type}::metaClass());
    Impl(BuilderImpl& level, boost::uuids::uuid const& uuid);

    void linkReferences(BuilderImpl& level);
    void cascadeCreation(BuilderImpl& level);
${fields}
};

class ${Type}::Impl::Storage : public ${Base}::Impl::Storage {
public:
    using ${Base}::Impl::Storage::Storage;
};

)";

// `${copyFromBuilder}` directly follows the base initialiser, so each piece of it has to begin
// with a comma. The `[[maybe_unused]]` marks are for classes whose sections come out empty and
// leave the parameter without a use.
constexpr std::string_view source = R"(
${Type}::Impl::Impl(Model const& model, boost::uuids::uuid const& uuid, meta::Class const& metaClass)
    : ${Base}::Impl(model, uuid, metaClass) {}

${Type}::Impl::Impl(BuilderImpl& level, boost::uuids::uuid const& uuid)
    : ${Base}::Impl(level.above(), uuid)${copyFromBuilder} {}

void ${Type}::Impl::linkReferences([[maybe_unused]] BuilderImpl& level) {
${links}
}

void ${Type}::Impl::cascadeCreation([[maybe_unused]] BuilderImpl& level) {
${children}
}

${definitions}
ModelElement::Impl::Storage* ${Type}::Impl::createStorage() const {
    return internal::createStorage<Storage>(*this);
}

void ${Type}::Impl::bindProperties([[maybe_unused]] MetaPackageVq_ir const& package) {
    static_assert(${indexCount} <= meta::PropertyBits().size(), "each property index needs a bit");
${bindings}
}

)";

/// A class declares its own operations, and a concrete class overrides those that it inherits.
std::string operationsOf(Member type) {
    std::string text =
        forEach(type.members<table::Operation>(), "${doc}\n    virtual ${T} ${name}() const = 0;\n\n");
    // The class itself is skipped, since its operations were declared just above. If `A` declares
    // `area` and the concrete `C` derives from it through `B`, then `C` gets the override and an
    // abstract `B` gets nothing.
    for (Member const level : type.lineage())
        if (level != type && isConcrete(type))
            text += forEach(level.members<table::Operation>(), "    ${T} ${name}() const override;\n");
    // Declarations already end in a blank line but overrides end in a single newline, so one more
    // is added to set the next section apart.
    return text.empty() || text.ends_with("\n\n") ? text : text + '\n';
}

} // namespace

Code implOf(Member type) {
    Names const names = namesOfType(type);
    bool const hasBase = type.base().has_value();
    // All value fields stand before all link fields whatever the order of the table, and C++
    // initialises them in that order.
    std::string const fields = section(type, &Facet::valueField) + section(type, &Facet::linkField);
    // The order inside `links` and `children` is the order in which generated code runs. Links of
    // the base come first, then the class's collections, then its single references. Children go
    // the other way: the class's own single children, then its collections, and those of the base
    // last.
    Names const parts{
        {"declarations", section(type, &Facet::declarations, "\n")},
        {"operations", operationsOf(type)},
        {"destroyHook",
         type.as<table::Class>().hasDestroyHook ? "    void aboutToDestroy() override;\n" : ""},
        {"builderFriend", fillIf(isConcrete(type), "    friend ${Type}::Builder;\n", names)},
        {"fields", fields.empty() ? "" : "\nprivate:\n" + fields},
        {"copyFromBuilder", section(type, &Facet::copyFromBuilder)},
        {"links", fillIf(hasBase, "    ${Base}::Impl::linkReferences(level.above());\n", names) +
                      section(type, &Facet::linkMany) + section(type, &Facet::linkOne)},
        {"children", section(type, &Facet::createOne) + section(type, &Facet::createMany) +
                         fillIf(hasBase, "    ${Base}::Impl::cascadeCreation(level.above());\n", names)},
        {"definitions", section(type, &Facet::definitions)},
        {"indexCount", std::to_string(type.indexCount())},
        {"bindings", section(type, &Facet::binding)}};
    return {fill(header, with(names, parts)), fill(source, with(names, parts))};
}

} // namespace irgen
