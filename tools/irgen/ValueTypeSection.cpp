#include "Sections.hpp"

namespace irgen {
namespace {

constexpr std::string_view enumeration = R"(
namespace ${namespace} {

enum class ${Type} : std::int32_t {
${literals}
};

} // namespace ${namespace}

)";

constexpr std::string_view structure = R"(
#include <vq/ir/types/Enumerations.hpp>
#include <vq/model/values/DatatypeSerializer.hpp>
#include <vq/model/values/Struct.hpp>

#include <functional>
#include <string>
#include <tuple>

namespace ${namespace} {

${doc}
struct ${Type} {
${fields}

${setters}

    /// Field by field. A NaN equals nothing.
    bool operator==(${Type} const&) const = default;

    /// -1, 0 or 1, by the first field that differs. A NaN differs from nothing.
    int compareWith(${Type} const& other) const noexcept;
    bool operator<(${Type} const& other) const noexcept { return compareWith(other) < 0; }

    static constexpr auto fields() {
        return std::tuple{
${pointers}
        };
    }
};

class ${Type}DatatypeSerializer final : public rq::zero::meta::StructSerializer<${Type}> {};

} // namespace ${namespace}

template <>
struct std::hash<${namespace}::${Type}> {
    std::size_t operator()(${namespace}::${Type} const& value) const noexcept {
        return rq::zero::internal::hashFields(value);
    }
};
)";

constexpr std::string_view typesHeader = R"(
#include <vq/ir/types/Enumerations.hpp>
#include <vq/ir/types/Opaque.hpp>
${structs}

#include <memory>

namespace VQ {
class MetaPackageVq_ir;
}

${classes}

namespace rq::zero::meta {

${declarations}

} // namespace rq::zero::meta
)";

constexpr std::string_view typeOfDefinition = R"(
template <>
meta::Type meta::typeOf<${Payload}>() {
    return VQ::MetaPackageVq_ir::getInstance()->member<meta::${Kind}>(${number});
}

)";

constexpr std::string_view compareDefinition = R"(
int ${namespace}::${Type}::compareWith(${Type} const& other) const noexcept {
    return rq::zero::internal::compareFields(*this, other);
}

)";

template <class Kind>
std::string forEachPayload(std::string const& kind, std::string_view snippet) {
    std::string text;
    for (Member const type : all<Kind>()) {
        Names const names = namesOfType(type);
        std::string const payload =
            fill(type.is<table::Primitive>() ? "${Scoped}" : "${namespace}::${Type}", names);
        text += fill(snippet, with(names, {{"Payload", payload}, {"Kind", kind}}));
    }
    return text;
}

std::string forEachPayload(std::string_view snippet) {
    return forEachPayload<table::Enum>("Enum", snippet) +
           forEachPayload<table::DataType>("DataType", snippet) +
           forEachPayload<table::Primitive>("PrimitiveType", snippet);
}

} // namespace

std::string enumerationsHeader() {
    std::string text = "#include <cstdint>\n\n";
    for (Member const type : all<table::Enum>())
        text += fill(enumeration, with(namesOfType(type),
                                       {{"literals", forEach(type.members(), "    ${name} = ${value},\n")}}));
    return text;
}

std::string structHeader(Member type) {
    std::vector<Member> const fields = type.members();
    Names const parts{
        {"fields", forEach(fields, "${doc}\n    ${T} ${name}{${default}};\n")},
        {"setters",
         forEach(fields, "    ${Type}& set${Name}(${Parameter} value) { ${name} = value; return *this; }\n")},
        {"pointers", forEach(fields, "            &${Type}::${name},\n")}};
    return fill(structure, with(namesOfType(type), parts));
}

Code valueTypes() {
    Names const parts{
        {"structs", forEach(all<table::DataType>(), "#include <vq/ir/types/${path}.hpp>\n")},
        {"classes", forEach(all<table::Class>(), "namespace ${namespace} { class ${Type}; }\n")},
        {"declarations", forEachPayload("template <> Type typeOf<${Payload}>();\n")}};
    return {fill(typesHeader, parts),
            forEachPayload(typeOfDefinition) + forEach(all<table::DataType>(), compareDefinition)};
}

} // namespace irgen
