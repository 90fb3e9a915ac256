/*
 * Produces a Markdown page with two Mermaid diagrams by walking the whole table twice, once for
 * classes and once for properties. Each row contributes its own lines, which `diagram` joins in
 * table order and puts into the page.
 */
#include "Sections.hpp"

namespace irgen {
namespace {

constexpr std::string_view page = R"(
# The metamodel

This page is generated from [the table](../src/vq/ir/meta/Metamodel.cpp), which also has the attributes and the
derived properties.

## Classes

```mermaid
classDiagram
    direction LR
${inheritance}
```

## Associations

A diamond marks a containment, and `*` a collection. A two-way association has the names of both its ends.

```mermaid
classDiagram
    direction LR
${associations}
```
)";

// A class without a base gets a `class` line, so that it appears even if nothing derives from it.
std::string inheritanceOf(Member type) {
    auto const base = type.base();
    std::string const line = base ? base->name() + " <|-- " + type.name() : "class " + type.name();
    return "    " + line + '\n' + (isConcrete(type) ? "" : "    <<abstract>> " + type.name() + '\n');
}

/// A two-way association is drawn once: from its container, or else from the end that is declared first.
bool isDrawnFrom(Member property) {
    auto const& row = property.as<table::Property>();
    if (!holdsElements(property) || row.is(table::derived))
        return false;
    auto const opposite = property.opposite();
    // For two ends numbered 4 and 9 with no containment, only 4 is drawn, since 4 < 9. If 9 is
    // composite, 9 is drawn and 4 is not. A one-way association has no second end that could
    // repeat it.
    return !opposite || row.is(table::composite) ||
           (!opposite->as<table::Property>().is(table::composite) && property.number() < opposite->number());
}

std::string associationOf(Member property) {
    auto const& row = property.as<table::Property>();
    auto const opposite = property.opposite();
    // A composite collection `parts` from `Whole` to `Part` with the opposite `whole` gives `Whole
    // *-- "*" Part : parts / whole`. A one-way single reference `next` gives `Step --> Step :
    // next`.
    return fill("    ${owner} ${tail}--${head} ${many}${target} : ${ends}\n",
                {{"owner", property.owner().name()},
                 {"tail", row.is(table::composite) ? "*" : ""},
                 {"head", opposite ? "" : ">"},
                 {"many", row.isCollection() ? "\"*\" " : ""},
                 {"target", std::string(row.type)},
                 {"ends", property.name() + (opposite ? " / " + opposite->name() : "")}});
}

} // namespace

std::string diagram() {
    std::string inheritance;
    for (Member const type : all<table::Class>())
        inheritance += inheritanceOf(type);
    std::string associations;
    for (Member const property : all<table::Property>())
        if (isDrawnFrom(property))
            associations += associationOf(property);
    return fill(page, {{"inheritance", inheritance}, {"associations", associations}});
}

} // namespace irgen
