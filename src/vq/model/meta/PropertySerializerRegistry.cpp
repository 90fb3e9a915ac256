/*
 * Gives access to the serializers, which are stored in the types themselves; the registry object
 * holds no data. Registration passes through `thawed` and raises once the type is frozen, which is
 * why lookups need no lock. The type keeps ownership, and callers get bare pointers.
 */
#include <vq/model/meta/PropertySerializerRegistry.hpp>

namespace rq::zero::meta {

PropertySerializerRegistry* PropertySerializerRegistry::getInstance() {
    // Constant initialisation makes the instance usable even from the dynamic initialisers of
    // other files.
    static constinit PropertySerializerRegistry instance;
    return &instance;
}

PropertySerializer* PropertySerializerRegistry::getPropertySerializer(Type const& type,
                                                                      std::string_view format) const {
    auto const entry = type->m_propertySerializers.find(format);
    return entry == type->m_propertySerializers.end() ? nullptr : entry->second.get();
}

DatatypeSerializer* PropertySerializerRegistry::getDatatypeSerializer(Type const& type) const {
    return type->m_datatypeSerializer.get();
}

void PropertySerializerRegistry::registerPropertySerializer(Type const& type,
                                                            std::unique_ptr<PropertySerializer> serializer,
                                                            std::string const& format) {
    // Registering a format again before the freeze replaces the earlier serializer.
    type->thawed(type->m_propertySerializers)[format] = std::move(serializer);
}

void PropertySerializerRegistry::registerDatatypeSerializer(DataType const& type,
                                                            std::unique_ptr<DatatypeSerializer> serializer) {
    type->thawed(type->m_datatypeSerializer) = std::move(serializer);
}

} // namespace rq::zero::meta
