#pragma once

#include <vq/model/values/DatatypeSerializer.hpp>
#include <vq/model/values/PropertySerializer.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace rq::zero::meta {

/// Finds the serializers of a type. They are registered while its metamodel is made, and never change.
class PropertySerializerRegistry {
public:
    /// Never null.
    static PropertySerializerRegistry* getInstance();

    /// Null if `type` has none for that format. An enumeration has "" (by name), "ID" and "PublicID".
    PropertySerializer* getPropertySerializer(Type const& type, std::string_view format = {}) const;
    DatatypeSerializer* getDatatypeSerializer(Type const& type) const;

    void registerPropertySerializer(Type const& type, std::unique_ptr<PropertySerializer> serializer,
                                    std::string const& format);
    void registerDatatypeSerializer(DataType const& type, std::unique_ptr<DatatypeSerializer> serializer);

private:
    PropertySerializerRegistry() = default;
};

} // namespace rq::zero::meta
