#pragma once

#include <vq/model/meta/Class.hpp>
#include <vq/model/meta/Enum.hpp>
#include <vq/model/meta/MetaRegistry.hpp>
#include <vq/model/meta/Operation.hpp>
#include <vq/model/meta/Package.hpp>
#include <vq/model/meta/Property.hpp>

#include <memory>
#include <string>
#include <vector>

namespace rq::zero::meta {

/// The base of a class that makes a metamodel.
///
/// The meta objects are the package's own, and unknown to everyone else, until `registerRootPackage` hands
/// them to the registry. A registration that fails before that therefore leaves nothing behind.
class AbstractMetaPackage {
protected:
    explicit AbstractMetaPackage(MetaRegistry& registry = *MetaRegistry::getInstance())
        : m_registry(registry) {}

    Package createPackage(std::u16string const& name, std::u16string const& uri);
    Class createClass(std::u16string const& name, bool isAbstract, boost::uuids::uuid const& uuid);
    DataType createDataType(std::u16string const& name, boost::uuids::uuid const& uuid);
    PrimitiveType createPrimitiveType(std::u16string const& name, boost::uuids::uuid const& uuid);
    Enum createEnum(std::u16string const& name, boost::uuids::uuid const& uuid);
    EnumLiteral createEnumLiteral(std::u16string const& name, int value, boost::uuids::uuid const& uuid);
    Operation createOperation(std::u16string const& name, boost::uuids::uuid const& uuid);
    Property createProperty(std::u16string const& name, ValueFlags flags, bool isComposite,
                            boost::uuids::uuid const& uuid);

    /// Freezes all that was created, and makes the types below `root` known to the registry.
    void registerRootPackage(Package const& root) { m_registry.publish(root, m_objects); }

    /// The version 3 UUID of `name`, for a meta object that is given none.
    static boost::uuids::uuid nameBasedUuid(std::string const& name);

private:
    template <class Handle, class... Arguments>
    Handle create(std::u16string const& name, boost::uuids::uuid const& uuid, Arguments... arguments);

    MetaRegistry& m_registry;
    std::vector<std::unique_ptr<MetaObject>> m_objects;
};

} // namespace rq::zero::meta
