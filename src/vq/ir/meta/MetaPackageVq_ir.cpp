/*
 * Turns the rows of the metamodel table into linked meta objects. The first call of `getInstance`
 * runs `initialize`, which goes over the rows twice: `instantiate` makes one object per row, then
 * `weave` sets the owners, types, superclasses, opposites and keys. Two passes are needed because
 * a row may refer to one further down. Both rely on `m_members` having the order of the table, so
 * that a row's number finds its object.
 */
#include <vq/base/Utf.hpp>
#include <vq/ir/meta/Bindings.hpp>
#include <vq/ir/meta/Member.hpp>
#include <vq/ir/meta/MetaPackageVq_ir.hpp>
#include <vq/model/meta/PropertySerializerRegistry.hpp>
#include <vq/model/meta/StandardTypes.hpp>

#include <boost/uuid/string_generator.hpp>

namespace VQ {

using namespace rq::zero;
using ux::i18n::utf8_to_ustring;
namespace table = ir::metamodel;

namespace {

// Boost's generator raises on text that is not a UUID, the empty text included, so rows whose UUID
// is optional are tested before they come here.
boost::uuids::uuid parseUuid(table::Text text) {
    return boost::uuids::string_generator()(text.begin(), text.end());
}

// Joins several lambdas into one object whose call operator is overloaded by row kind, as
// `std::visit` needs.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The framework must have registered the type before the metamodel is initialized, since this
// finds it and does not create it.
meta::PrimitiveType frameworkType(table::Text name, meta::MetaRegistry const& registry) {
    meta::PrimitiveType const type = registry.getPrimitiveType(utf8_to_ustring(name));
    if (!type)
        refuse<rq0::messages::NoSuchType>(utf8_to_ustring(name));
    return type;
}

} // namespace

MetaPackageVq_ir* MetaPackageVq_ir::getInstance() {
    // The object is not deleted, so it can still be used while other statics are destroyed. The
    // pointer is set only when the constructor has finished, so nothing that `initialize` calls
    // may call `getInstance` again.
    static auto* const instance = new MetaPackageVq_ir;
    return instance;
}

meta::Element MetaPackageVq_ir::getMember(std::size_t number) const {
    if (number >= m_members.size())
        refuse<rq0::messages::PositionOutOfRange>(number, m_members.size());
    // The variant holds a different handle type for each kind of member; the lambda's parameter
    // converts them all to the common `Element`.
    return std::visit([](meta::Element member) { return member; }, m_members[number]);
}

template <class Kind>
Kind MetaPackageVq_ir::objectOf(Row const& row) const {
    // This works only for rows that already have an object. During the first pass a row further
    // down would raise `PositionOutOfRange`, which is why linking waits for the second.
    return cast<Kind>(getMember(row.number()));
}

meta::Type MetaPackageVq_ir::typeOf(Row const& row, MetaRegistry const& registry) const {
    // A type with a row in the table is taken from the members, and only a name without one is
    // looked up among the framework's primitives.
    std::optional<Row> const type = row.type();
    return type ? objectOf<meta::Type>(*type) : meta::Type(frameworkType(row.typeName(), registry));
}

void MetaPackageVq_ir::initialize() {
    MetaRegistry& registry = *MetaRegistry::getInstance();
    std::vector<Row> const rows = Row::all();
    // Exactly one object is pushed per row, even for a framework type that is merely looked up.
    // Skipping a row would shift the number of each one after it.
    for (Row const& row : rows)
        m_members.push_back(instantiate(row, registry));
    for (Row const& row : rows)
        weave(row, registry, *SerializerRegistry::getInstance());
    // Row 0 must be the root package; `std::get` raises for another kind.
    registerRootPackage(member<meta::Package>(0));
}

// Creating

MetaPackageVq_ir::AnyMember MetaPackageVq_ir::instantiate(Row const& row, MetaRegistry const& registry) {
    std::u16string const name = utf8_to_ustring(row.name());
    // There is one handler for each kind of row, and a new kind without a handler does not
    // compile. A primitive and a framework type both end as a `PrimitiveType`, the first created
    // and the second found.
    Overloaded const create{
        [&](table::Package const& package) {
            meta::Package const created = createPackage(name, utf8_to_ustring(package.uri));
            if (!package.uuid.empty())
                created->setUuid(parseUuid(package.uuid));
            return created;
        },
        [&](table::Class const& type) { return createClass(name, type.isAbstract, parseUuid(type.uuid)); },
        [&](table::DataType const& type) { return createDataType(name, parseUuid(type.uuid)); },
        [&](table::Primitive const& type) { return createPrimitiveType(name, parseUuid(type.uuid)); },
        [&](table::FrameworkType const& type) { return frameworkType(type.name, registry); },
        [&](table::Enum const& type) { return createEnum(name, parseUuid(type.uuid)); },
        [&](table::Literal const& literal) {
            return createEnumLiteral(name, literal.value, parseUuid(literal.uuid));
        },
        [&](table::Operation const&) { return instantiateOperation(row); },
        [&](table::Property const&) { return instantiateProperty(row); }};
    // The handlers return different types, while `std::visit` needs a single one, so each result
    // is wrapped in the variant here.
    return std::visit([&](auto const& kind) { return AnyMember(create(kind)); }, row.row());
}

meta::Property MetaPackageVq_ir::instantiateProperty(Row const& row) {
    auto const& declared = row.as<table::Property>();
    ValueFlags const unkeyed = declared.isCollection() ? ValueFlags::COLLECTION : ValueFlags::SINGLE;
    // A property without a UUID gets one made from its qualified name, so renaming it, its type or
    // a package around it changes what the UUID is made from.
    auto const uuid =
        declared.uuid.empty() ? nameBasedUuid("VQ." + row.qualifiedName()) : parseUuid(declared.uuid);

    // Here the key only decides the kind of collection. `weaveProperty` links the key property
    // itself, whose object may not exist yet.
    meta::Property const property =
        createProperty(utf8_to_ustring(declared.name), row.key() ? ValueFlags::KEYED_MAP : unkeyed,
                       declared.is(table::composite), uuid);
    property->setIsDerived(declared.is(table::derived));
    property->setIsReadOnly(declared.is(table::readOnly));
    // Ordered and unique are what a property is unless its row says otherwise, hence the two
    // negations.
    property->setIsOrdered(!declared.is(table::unordered));
    property->setIsUnique(!declared.is(table::nonUnique));
    property->setIsTransient(declared.is(table::transient));
    if (auto const literal = row.defaultLiteral())
        property->setDefaultValue(utf8_to_ustring(literal->name()));
    // A derived property and a field of a data type have no index, and none is set for them.
    if (auto const index = row.index())
        property->setIndex(*index);
    return property;
}

meta::Operation MetaPackageVq_ir::instantiateOperation(Row const& row) {
    auto const& declared = row.as<table::Operation>();
    meta::Operation const operation =
        createOperation(utf8_to_ustring(declared.name), parseUuid(declared.uuid));
    operation->setIsAbstract(true);
    operation->setIsPublic(true);
    return operation;
}

// Linking and registering

void MetaPackageVq_ir::weave(Row const& row, MetaRegistry& registry, SerializerRegistry& serializers) {
    // Rows are woven in table order, so a type is bound before the rows of its own properties and
    // operations are linked. Their objects exist by then, but their owners and types are not set.
    if (row.is<table::Property>()) {
        weaveProperty(row, registry);
    } else if (row.is<table::Operation>()) {
        weaveOperation(row, registry);
    } else if (row.is<table::Literal>()) {
        objectOf<meta::EnumLiteral>(row)->setParentEnum(objectOf<meta::Enum>(row.owner()));
    } else if (row.is<table::Package>()) {
        // The root package is its own owner and must not become its own parent.
        if (row.owner() != row)
            objectOf<meta::Package>(row)->setParentPackage(objectOf<meta::Package>(row.owner()));
    } else if (!row.is<table::FrameworkType>()) {
        weaveType(row, registry);
        // The binding gets this package as an argument, because `getInstance` cannot return it
        // until initialization is over. Framework types are left out of this branch, as they were
        // not created here.
        ir::bindType(*this, row.number(), registry, serializers);
    }
}

void MetaPackageVq_ir::weaveType(Row const& row, MetaRegistry& registry) {
    auto const type = objectOf<meta::Type>(row);
    type->setOwningPackage(objectOf<meta::Package>(row.owner()));
    if (row.is<table::Class>()) {
        // A class without a base in the table is put below the framework's `ModelElement`, so no
        // class is left without a superclass.
        auto const base = row.base();
        cast<meta::Class>(type)->setSuperclass(base ? objectOf<meta::Class>(*base)
                                                    : ModelElement::metaClass());
    }
    if (row.is<table::Enum>())
        cast<meta::Enum>(type)->setUnderlyingType(meta::StandardTypes::integerMeta);
    // A primitive type goes by the names of its payload, which only its binding knows.
    if (!row.is<table::Primitive>())
        registry.registerTypeNames(type, "VQ::" + row.qualifiedName("::"), "VQ." + row.qualifiedName(), "");
}

void MetaPackageVq_ir::weaveProperty(Row const& row, MetaRegistry const& registry) {
    auto const property = objectOf<meta::Property>(row);
    property->setOwningType(objectOf<meta::StructuredType>(row.owner()));
    property->setType(typeOf(row, registry));
    // This sets one direction only. The other side gets its opposite when its own row is woven, if
    // that row names one.
    if (auto const opposite = row.opposite())
        property->setOpposite(objectOf<meta::Property>(*opposite));
    if (auto const key = row.key())
        property->setQualifiedBy(objectOf<meta::Property>(*key));
    // This is set for properties without a key as well.
    property->setIsQualificationUnique(true);
}

void MetaPackageVq_ir::weaveOperation(Row const& row, MetaRegistry const& registry) {
    auto const operation = objectOf<meta::Operation>(row);
    operation->setOwningType(objectOf<meta::StructuredType>(row.owner()));
    operation->setType(typeOf(row, registry));
    // Lower and upper bounds of 1 declare exactly one result, whatever the operation's type.
    operation->setLower(1);
    operation->setUpper(1);
}

} // namespace VQ
