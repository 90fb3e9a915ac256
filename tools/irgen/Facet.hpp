#pragma once

#include "Naming.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace irgen {

/// What one side of a kind of property adds to each section of its class. A kind is a few facets: a single
/// containment, for one, is a reference that a builder holds a child for.
struct Facet {
    // In the class's `Impl`
    std::string_view declarations{};
    std::string_view definitions{};
    std::string_view valueField{};
    std::string_view linkField{};
    std::string_view binding{};

    // In its builder
    std::string_view builderOperations{};
    std::string_view levelOperations{};
    std::string_view levelField{};
    std::string_view valueCase{};
    std::string_view childCase{};

    // In creation from a builder, in this order
    std::string_view copyFromBuilder{};
    std::string_view linkMany{};
    std::string_view linkOne{};
    std::string_view createOne{};
    std::string_view createMany{};
};

using Section = std::string_view Facet::*;

namespace facets {

// AttributeFacets.cpp
extern Facet const attribute, setter, customSetter, noSetter, builtFromValue, copiedFromBuilder;

// ReferenceFacets.cpp
extern Facet const reference, linkedFromBuilder, containerReference, singleChild;

// CollectionFacets.cpp
extern Facet const collection, elementCollection, plainCollection, unkeyedField, keyedField, builtFromItems,
    manyChildren, subset;

// DerivedFacets.cpp
extern Facet const derivedValue, derivedReference, derivedReadOnly, derivedWritable, derivedList;

} // namespace facets

/// One section of a class: what its own properties add to it. Properties are set apart by `separator`.
std::string section(Member type, Section section, std::string_view separator = "");

} // namespace irgen
