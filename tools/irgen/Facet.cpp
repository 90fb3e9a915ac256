/*
 * Decides which facets make up each property and joins their text for one section of a class.
 * `kindOf` asks first whether a property is derived, then whether it is a collection, then whether
 * it holds elements, and the helpers settle the finer choices. `section` runs this choice anew for
 * each section, so the choice must depend on the table row alone for the sections of a class to
 * fit together.
 */
#include "Facet.hpp"

namespace irgen {
namespace {

using namespace facets;
using Kind = std::vector<Facet const*>;

// Subsets are tested first, because a subset that is also a collection would otherwise become a
// computed list without a field.
Kind kindOfDerived(Member property, table::Property const& row) {
    if (!row.subsets.empty())
        return {&subset};
    if (row.isCollection())
        return {&derivedList};
    Facet const* const writing = row.is(table::readOnly) ? &derivedReadOnly : &derivedWritable;
    return holdsElements(property) ? Kind{&derivedValue, &derivedReference, writing}
                                   : Kind{&derivedValue, writing};
}

// Composite decides who makes the elements: `manyChildren` creates them from child builders, while
// `builtFromItems` links values that already exist.
Kind kindOfCollection(Member property, table::Property const& row) {
    return {holdsElements(property) ? &elementCollection : &plainCollection, &collection,
            property.key() ? &keyedField : &unkeyedField,
            row.is(table::composite) ? &manyChildren : &builtFromItems};
}

// The end that points to a container takes no builder facets from this list, because the test of
// the opposite returns before the others are added.
Kind kindOfReference(Member property, table::Property const& row) {
    if (auto const opposite = property.opposite();
        opposite && opposite->as<table::Property>().is(table::composite))
        return {&containerReference};
    return row.is(table::composite) ? Kind{&reference, &singleChild}
                                    : Kind{&reference, &builtFromValue, &linkedFromBuilder};
}

// Read-only wins over a custom setter if a row has both flags.
Kind kindOfAttribute(table::Property const& row) {
    Facet const* const writing = row.is(table::customSetter) ? &customSetter : &setter;
    return {&attribute, row.is(table::readOnly) ? &noSetter : writing, &builtFromValue, &copiedFromBuilder};
}

Kind kindOf(Member property) {
    auto const& row = property.as<table::Property>();
    if (row.is(table::derived))
        return kindOfDerived(property, row);
    if (row.isCollection())
        return kindOfCollection(property, row);
    return holdsElements(property) ? kindOfReference(property, row) : kindOfAttribute(row);
}

// The result still has placeholders and must be filled before use. A key takes precedence over the
// subset and ordering checks, so a keyed collection is a map even if it is marked unordered.
std::string_view collectionTypeOf(Member property) {
    auto const& row = property.as<table::Property>();
    if (property.key())
        return "rq::zero::ElementMap<${Key}, ${T}>";
    if (!row.subsets.empty())
        return "rq::zero::SubsettedElementSet<${T}, rq::zero::ElementSequence<${SupersetItem}>>";
    if (holdsElements(property))
        return row.is(table::unordered) ? "rq::zero::UnorderedElementSet<${T}>"
                                        : "rq::zero::ElementSequence<${T}>";
    return row.is(table::unordered) ? "rq::zero::PrimitiveSet<${T}>" : "rq::zero::PrimitiveSequence<${T}>";
}

} // namespace

std::string section(Member type, Section section, std::string_view separator) {
    std::string text;
    for (Member const property : type.members<table::Property>()) {
        Names names = namesOfFeature(property);
        // The type is filled before the snippets are, so they receive finished text: with `T` as
        // `Node`, an ordered collection becomes `rq::zero::ElementSequence<Node>`.
        names["Collection"] = fill(collectionTypeOf(property), names);
        names["property"] = fill("package.member<meta::Property>(${number})", names);

        std::string own;
        for (Facet const* facet : kindOf(property))
            own += fill(facet->*section, names);
        // A property that adds nothing gets no separator either, which avoids stray blank lines.
        if (!own.empty())
            text += own.append(separator);
    }
    return text;
}

} // namespace irgen
