#pragma once

#include <vq/ir/meta/MetaPackageVq_ir.hpp>
#include <vq/model/meta/PropertySerializerRegistry.hpp>
#include <vq/model/values/EnumPropertySerializer.hpp>

#include <memory>
#include <typeinfo>

namespace VQ::ir {

/// Ties the type that is member `number` of `package` to its C++ code: its factories, its serializers, its
/// invokers and the access to its properties. It is generated.
void bindType(MetaPackageVq_ir const& package, std::size_t number, rq::zero::meta::MetaRegistry& registry,
              rq::zero::meta::PropertySerializerRegistry& serializers);

template <class E>
void registerEnumSerializers(rq::zero::meta::Type const& type,
                             rq::zero::meta::PropertySerializerRegistry& serializers) {
    using namespace rq::zero::meta;
    serializers.registerPropertySerializer(type, std::make_unique<EnumPropertySerializerAsName<E>>(type), "");
    serializers.registerPropertySerializer(type, std::make_unique<EnumPropertySerializerAsValue<E>>(type),
                                           "ID");
    serializers.registerPropertySerializer(type, std::make_unique<EnumPropertySerializerAsPublicId<E>>(type),
                                           "PublicID");
}

template <class T>
void registerTransientSerializer(rq::zero::meta::Type const& type,
                                 rq::zero::meta::PropertySerializerRegistry& serializers) {
    using namespace rq::zero::meta;
    serializers.registerPropertySerializer(type, std::make_unique<TransientOnlyPropertySerializer<T>>(type),
                                           "");
}

} // namespace VQ::ir
