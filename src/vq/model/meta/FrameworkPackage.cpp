/*
 * Builds the metamodel that the others rest on: a root package with the primitive types and the
 * abstract class `ModelElement`. The constructor does all the work, filling the `StandardTypes`
 * handles on the way, and registers the package last, because setters raise after that.
 * `registerFrameworkPackage` therefore needs the object only while it is constructed.
 */
#include <vq/base/Utf.hpp>
#include <vq/model/meta/AbstractMetaPackage.hpp>
#include <vq/model/meta/FrameworkPackage.hpp>
#include <vq/model/meta/StandardTypes.hpp>
#include <vq/model/properties/UuidAccess.hpp>

namespace rq::zero::meta {
namespace {

class FrameworkPackage : AbstractMetaPackage {
public:
    explicit FrameworkPackage(MetaRegistry& registry)
        : AbstractMetaPackage(registry), m_root(createPackage(u"", u"urn:rq0:framework")) {
        m_root->setUuid(uuidOf(""));
        StandardTypes::booleanMeta = addPrimitive("Boolean");
        StandardTypes::realMeta = addPrimitive("Real");
        StandardTypes::stringMeta = addPrimitive("String");
        StandardTypes::integerMeta = addPrimitive("Integer");
        StandardTypes::unlimitedNaturalMeta = addPrimitive("UnlimitedNatural");
        StandardTypes::uinteger64Meta = addPrimitive("UInteger64");
        // Has to follow the primitives, since the `uuid` property takes `stringMeta` as its type.
        addElementClass();
        registerRootPackage(m_root);
    }

private:
    static boost::uuids::uuid uuidOf(std::string const& name) {
        // The prefix sets these names apart from those of other metamodels: `Real` becomes
        // `urn:rq0:framework#Real`.
        return nameBasedUuid("urn:rq0:framework#" + name);
    }

    PrimitiveType addPrimitive(std::string const& name) {
        PrimitiveType const type = createPrimitiveType(ux::i18n::utf8_to_ustring(name), uuidOf(name));
        type->setOwningPackage(m_root);
        return type;
    }

    void addElementClass() {
        Class const element = createClass(u"ModelElement", true, uuidOf("ModelElement"));
        element->setOwningPackage(m_root);

        Property const uuid = createProperty(u"uuid", ValueFlags::SINGLE, false, uuidOf("ModelElement.uuid"));
        uuid->setOwningType(element);
        uuid->setType(StandardTypes::stringMeta);
        uuid->setIsReadOnly(true);
        // Inherited properties come first in the numbering, so index 0 is taken in subclasses too,
        // and their own stored properties start at 1 or later.
        uuid->setIndex(0);
        uuid->setAccess(std::make_shared<zero::internal::UuidAccess>(uuid));
    }

    Package m_root;
};

} // namespace

void registerFrameworkPackage(MetaRegistry& registry) {
    FrameworkPackage const package(registry);
}

} // namespace rq::zero::meta
