/*
 * Generates the code that connects the types of the model with the meta registry. factoriesOf
 * writes a type's factory functions, and bindings writes one bindType function whose switch has a
 * case for each class, primitive, data type and enum, chosen by the type's number in the package.
 * The cases refer to the factories by name, so both parts must agree on which factories exist.
 */
#include "Sections.hpp"

namespace irgen {
namespace {

constexpr std::string_view collectionFactoryDeclaration = R"(
rq::zero::AbstractOwnedCollection* create${Type}Collection(rq::zero::ModelElement const& owner,
                                                          rq::zero::meta::Property const& property);
)";

// Unlike its declaration, this text does not spell out rq::zero, so it must land where those names
// are visible.
constexpr std::string_view collectionFactory = R"(
AbstractOwnedCollection* create${Type}Collection(ModelElement const& owner, meta::Property const& property) {
    return createCollection<${Scoped}>(owner, property);
}

)";

constexpr std::string_view builderFactoryDeclaration =
    "std::unique_ptr<rq::zero::ModelElement::Builder> create${Type}Builder(rq::zero::Model const& model);\n";

constexpr std::string_view builderFactory = R"(
std::unique_ptr<ModelElement::Builder> create${Type}Builder(Model const& model) {
    return std::make_unique<${Scoped}::Builder>(model);
}

)";

constexpr std::string_view bindType = R"(
void bindType(MetaPackageVq_ir const& package, std::size_t number, meta::MetaRegistry& registry,
              meta::PropertySerializerRegistry& serializers) {
    auto const type = cast<meta::Type>(package.getMember(number));
    switch (number) {
${cases}
    }
}
)";

constexpr std::string_view invoker = R"(
        package.member<meta::Operation>(${number})->setInvoker(std::make_shared<meta::ConstInvoker<${T}, ${Scoped}>>(
            package.member<meta::Operation>(${number}), &${Scoped}::Impl::${name}));
)";

constexpr std::string_view classCase = R"(
    case ${number}:
${invokers}
        ${Scoped}::Impl::bindProperties(package);
        registry.registerType(type, create${Type}Collection, ${builderFactory});
        break;
)";

constexpr std::string_view structCase = R"(
    case ${number}:
        registry.registerType(type, create${Type}Collection, nullptr);
        serializers.registerDatatypeSerializer(cast<meta::DataType>(type), std::make_unique<${Scoped}DatatypeSerializer>());
        break;
)";

constexpr std::string_view enumCase = R"(
    case ${number}:
        registry.registerType(type, create${Type}Collection, nullptr);
        registerEnumSerializers<${Scoped}>(type, serializers);
        break;
)";

// Registers names only and mentions no collection factory, so a primitive needs nothing from
// factoriesOf.
constexpr std::string_view primitiveCase = R"(
    case ${number}:
        registry.registerTypeNames(type, "${Scoped}", "", typeid(${Scoped}).name());
${serializer}
        break;
)";

// An abstract class registers nullptr in place of a builder factory. The test must stay the same
// as in factoriesOf: a case that names a factory which was not written would not compile.
std::string caseOfClass(Member type) {
    Names const names = namesOfType(type);
    return fill(classCase,
                with(names, {{"invokers", forEach(type.members<table::Operation>(), invoker)},
                             {"builderFactory",
                              fill(isConcrete(type) ? "create${Type}Builder" : "nullptr", names)}}));
}

std::string caseOfPrimitive(Member type) {
    Names const names = namesOfType(type);
    std::string const serializer =
        fillIf(type.as<table::Primitive>().hasSerializer,
               "        registerTransientSerializer<${Scoped}>(type, serializers);\n", names);
    return fill(primitiveCase, with(names, {{"serializer", serializer}}));
}

} // namespace

// The first part holds declarations and the second the matching definitions. Each type gets a
// collection factory, but only a concrete one gets a builder factory, as its Builder class is
// written under the same condition.
Code factoriesOf(Member type) {
    Names const names = namesOfType(type);
    return {fill(collectionFactoryDeclaration, names) +
                fillIf(isConcrete(type), builderFactoryDeclaration, names),
            fill(collectionFactory, names) + fillIf(isConcrete(type), builderFactory, names)};
}

std::string bindings() {
    std::string cases;
    for (Member const type : all<table::Class>())
        cases += caseOfClass(type);
    for (Member const type : all<table::Primitive>())
        cases += caseOfPrimitive(type);
    // The order of the cases does not matter, but the numbers must differ across all four kinds,
    // since a switch cannot have the same label twice. A number without a case binds nothing.
    cases += forEach(all<table::DataType>(), structCase) + forEach(all<table::Enum>(), enumCase);
    return fill(bindType, {{"cases", cases}});
}

} // namespace irgen
