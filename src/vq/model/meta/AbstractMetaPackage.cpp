/*
 * Makes the meta objects of a metamodel and keeps them in `m_objects`, while callers get handles
 * that point to them. The makers share `create`, and then set what is particular to their kind.
 */
#include <vq/model/meta/AbstractMetaPackage.hpp>

#include <boost/uuid/name_generator.hpp>
#include <boost/uuid/name_generator_md5.hpp>

namespace rq::zero::meta {

using boost::uuids::uuid;

template <class Handle, class... Arguments>
Handle AbstractMetaPackage::create(std::u16string const& name, uuid const& uuid, Arguments... arguments) {
    // Owned from the start, so the object is freed if a step before `push_back` throws.
    auto object = std::make_unique<typename Handle::Impl>(arguments...);
    Handle const handle = object.get();
    object->setName(name);
    object->setUuid(uuid);
    // Only the ownership moves, and the object stays where it is. The handle therefore remains
    // valid, also when the vector grows.
    m_objects.push_back(std::move(object));
    return handle;
}

Package AbstractMetaPackage::createPackage(std::u16string const& name, std::u16string const& uri) {
    auto const package = create<Package>(name, {});
    package->setUri(uri);
    return package;
}

Class AbstractMetaPackage::createClass(std::u16string const& name, bool isAbstract, uuid const& uuid) {
    auto const metaClass = create<Class>(name, uuid);
    metaClass->setIsAbstract(isAbstract);
    return metaClass;
}

DataType AbstractMetaPackage::createDataType(std::u16string const& name, uuid const& uuid) {
    return create<DataType>(name, uuid);
}

PrimitiveType AbstractMetaPackage::createPrimitiveType(std::u16string const& name, uuid const& uuid) {
    return create<PrimitiveType>(name, uuid);
}

Enum AbstractMetaPackage::createEnum(std::u16string const& name, uuid const& uuid) {
    return create<Enum>(name, uuid);
}

EnumLiteral AbstractMetaPackage::createEnumLiteral(std::u16string const& name, int value, uuid const& uuid) {
    auto const literal = create<EnumLiteral>(name, uuid);
    literal->setValue(value);
    return literal;
}

Operation AbstractMetaPackage::createOperation(std::u16string const& name, uuid const& uuid) {
    return create<Operation>(name, uuid);
}

Property AbstractMetaPackage::createProperty(std::u16string const& name, ValueFlags flags, bool isComposite,
                                             uuid const& uuid) {
    // The flags and the composite mark go to the constructor of the property, whereas the other
    // makers use setters.
    return create<Property>(name, uuid, flags, isComposite);
}

uuid AbstractMetaPackage::nameBasedUuid(std::string const& name) {
    // A hash of the namespace and the name: equal names give equal UUIDs in every run, so objects
    // that must differ need different names.
    return boost::uuids::name_generator_md5(boost::uuids::ns::url())(name);
}

} // namespace rq::zero::meta
