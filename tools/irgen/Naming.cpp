/*
 * Translates table rows into the C++ names and types that snippets ask for. The names are layered:
 * `namesOfFeature` begins with those of the owning type, puts the feature's own over them, and for
 * a property adds those of `namesOfProperty`. So `doc` and `number` mean the feature in a
 * feature's snippet and the type in a type's snippet. `forEach` picks the right set for each
 * member.
 */
#include "Naming.hpp"

#include <cctype>
#include <stdexcept>

namespace irgen {
namespace {

// The name must not be empty, because `front` has no meaning then. The cast to `unsigned char` is
// needed since `toupper` is undefined for negative values. Only the first letter changes:
// `startNode` becomes `StartNode`.
std::string capitalised(std::string name) {
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

/// The name of `type` below the package "ir".
std::string below(Member type, std::string_view separator) {
    // Cuts off the package and one separator without checking that they are there. With `::` that
    // is 2 + 2 characters, so `ir::chart::Node` becomes `chart::Node`; with `/` it is 2 + 1.
    return type.qualifiedName(separator).substr(std::string_view("ir").size() + separator.size());
}

std::string frameworkType(std::string_view name) {
    static Names const types{{"Boolean", "bool"},
                             {"Real", "double"},
                             {"String", "std::u16string"},
                             {"Integer", "int"},
                             {"UnlimitedNatural", "unsigned int"},
                             {"UInteger64", "unsigned long"}};
    auto const entry = types.find(name);
    // An unknown name stops the generator here, before it can end up in generated code.
    if (entry == types.end())
        throw std::logic_error("The metamodel does not declare '" + std::string(name) + "'.");
    return entry->second;
}

// A feature without a type row is looked up by its type name among the framework types. A
// primitive brings its own C++ spelling as payload, and other types use their name below `ir`.
std::string cppTypeOf(Member feature) {
    auto const type = feature.type();
    if (!type || type->is<table::FrameworkType>())
        return frameworkType(feature.typeName());
    return type->is<table::Primitive>() ? std::string(type->as<table::Primitive>().payload)
                                        : below(*type, "::");
}

/// Flags, numbers and plain pointers.
bool isPassedByValue(Member feature) {
    auto const type = feature.type();
    bool const isOfFramework = !type || type->is<table::FrameworkType>();
    // `String` is the one framework type passed by reference. Of the others, only types whose C++
    // spelling ends in `*` go by value, so enums count as passed by reference here.
    return isOfFramework ? feature.typeName() != "String" : cppTypeOf(feature).ends_with('*');
}

std::string docOf(Member member) {
    return std::visit(
        [](auto const& row) {
            // Rows of a kind without a `doc` field give an empty text instead of failing to
            // compile.
            if constexpr (requires { row.doc; })
                return std::string(row.doc);
            else
                return std::string();
        },
        member.row());
}

// Facts from the table follow the row's own text, with a space only where something precedes them.
// A contained property documented as `The steps.` with an opposite `chart` in `Step` gives `The
// steps. Contained. The other end is `Step.chart`.`
std::string docOfProperty(Member property) {
    std::string doc = docOf(property);
    auto const add = [&](std::string const& sentence) { doc += (doc.empty() ? "" : " ") + sentence; };
    auto const& row = property.as<table::Property>();
    if (!row.subsets.empty())
        add("A view of `" + std::string(row.subsets) + "`.");
    else if (row.is(table::composite) && !row.is(table::derived))
        add("Contained.");
    if (auto const opposite = property.opposite())
        add("The other end is `" + opposite->owner().name() + "." + opposite->name() + "`.");
    if (auto const type = property.type(); type && type->is<table::Primitive>() && !row.is(table::derived))
        add(cppTypeOf(property).ends_with('*') ? "Not owned, and not stored with the chart."
                                               : "Not stored with the chart.");
    return doc;
}

// `index`, `Key`, `getKey` and `SupersetItem` are set only where the property has them, so a
// snippet that uses one must be chosen only for such properties.
Names namesOfProperty(Member property) {
    std::string const type = cppTypeOf(property);
    auto const literal = property.defaultLiteral();
    Names names{{"doc", comment(docOfProperty(property), "    ")},
                {"default", literal ? type + "::" + literal->name() : ""},
                {"superset", std::string(property.as<table::Property>().subsets)}};
    if (auto const index = property.index())
        names["index"] = std::to_string(*index);
    if (auto const key = property.key()) {
        names["Key"] = cppTypeOf(*key);
        // The getter belongs to the element type, not to the owner: elements of type `chart::Node`
        // with the key `name` give `&chart::Node::Impl::getName`.
        names["getKey"] = "&" + type + "::Impl::get" + capitalised(key->name());
    }
    if (!names["superset"].empty())
        names["SupersetItem"] = cppTypeOf(property.owner().property(names["superset"]));
    return names;
}

} // namespace

bool holdsElements(Member property) {
    auto const type = property.type();
    // A missing type row means a framework type, which is a plain value and not an element.
    return type && type->is<table::Class>();
}

Names namesOfType(Member type) {
    Names names{{"Type", type.name()},
                {"Scoped", type.is<table::Primitive>() ? std::string(type.as<table::Primitive>().payload)
                                                       : below(type, "::")},
                {"namespace", "VQ::" + type.owner().qualifiedName("::")},
                {"path", below(type, "/")},
                {"number", std::to_string(type.number())},
                {"doc", comment(docOf(type), "")}};
    if (type.is<table::Class>()) {
        auto const base = type.base();
        // A root class falls back on framework classes, so templates can use `${Base}` and
        // `${BaseLevel}` without a special case.
        names["Base"] = base ? below(*base, "::") : "rq::zero::ModelElement";
        names["BaseLevel"] = base ? names["Base"] + "::Impl::BuilderImpl" : "rq::zero::ModelElement::Builder";
    }
    return names;
}

Names namesOfFeature(Member feature) {
    Names names{{"name", feature.name()},
                {"Name", capitalised(feature.name())},
                {"number", std::to_string(feature.number())},
                {"doc", comment(docOf(feature), "    ")}};
    // Literals have a value but no type, so the type names below must not be asked of them.
    if (feature.is<table::Literal>()) {
        names["value"] = std::to_string(feature.as<table::Literal>().value);
    } else {
        auto const type = feature.type();
        std::string const cppType = names["T"] = cppTypeOf(feature);
        names["Parameter"] = isPassedByValue(feature) ? cppType : cppType + " const&";
        // Enums are returned by value although they are passed by reference: an enum `Mode` has
        // the `Parameter` `Mode const&` and the `Result` `Mode`. For other types the two are the
        // same.
        names["Result"] = type && type->is<table::Enum>() ? cppType : names["Parameter"];
    }
    // This must follow the general names, because it replaces the plain `doc` with the fuller one
    // of a property.
    if (feature.is<table::Property>())
        names = with(names, namesOfProperty(feature));
    return with(namesOfType(feature.owner()), names);
}

std::string forEach(std::vector<Member> const& members, std::string_view snippet) {
    std::string text;
    for (Member const member : members)
        text += fill(snippet, member.isType() ? namesOfType(member) : namesOfFeature(member));
    return text;
}

std::string comment(std::string_view text, std::string_view indent) {
    // The marker is written once, so `text` has to be a single line.
    return text.empty() ? "" : std::string(indent).append("/// ").append(text) + '\n';
}

} // namespace irgen
