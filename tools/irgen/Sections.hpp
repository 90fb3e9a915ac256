#pragma once

#include "Naming.hpp"

#include <string>

/// The text of each part of what is generated.
namespace irgen {

/// A part of a class, as it stands in the header and in the source.
struct Code {
    std::string header;
    std::string source;
};

/// The handle class, which has a header of its own because the classes refer to each other in circles.
Code handleOf(Member type);

/// `Meta` and `Index`.
Code metaOf(Member type);
Code implOf(Member type);
Code builderOf(Member type);

/// The static query terms, whose header part stands inside the handle class.
Code staticTermsOf(Member type);
Code bundleOf(Member type);

/// `snippet` for each property that `level` declares and that a query can name, as a term of `type`, which is
/// `level` or derives from it. Attributes come first, then single relations, then collections. Besides the
/// names of the property, the snippet has Type, the name of `type`, Kind (Attribute, Relation or Collection)
/// for the static term and BundledKind (Attribute or Relation) for the bundle's member.
std::string forEachTerm(Member level, Member type, std::string_view snippet);

/// A test source that checks each term of each class, static and bundled, with `expectTermsSelect`.
std::string termsTest();

/// The collection factory of a type, and the builder factory of a concrete class.
Code factoriesOf(Member type);

std::string enumerationsHeader();
std::string structHeader(Member type);

/// What gathers the value types, and tells the framework their meta types.
Code valueTypes();

/// The definition of `bindType`.
std::string bindings();

/// The page of the documentation that draws the metamodel.
std::string diagram();

inline bool isConcrete(Member type) {
    return type.is<table::Class>() && !type.as<table::Class>().isAbstract;
}

/// `snippet` filled in, or nothing.
inline std::string fillIf(bool condition, std::string_view snippet, Names const& names) {
    return condition ? fill(snippet, names) : "";
}

} // namespace irgen
