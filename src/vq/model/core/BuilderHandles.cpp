/*
 * Checks at run time what the static type of a plain builder leaves open; null goes first, because
 * the builder itself is asked for its class.
 */
#include <vq/model/core/BuilderHandles.hpp>

namespace rq::zero::internal {

ModelElement::Builder& checkBuilds(ModelElement::Builder* builder, meta::Class const& metaClass) {
    if (!builder)
        refuse<rq0::messages::NullHandle>();
    if (!builder->getMetaClass()->isSubtypeOf(metaClass))
        refuse<rq0::messages::CannotCastIncompatibleTypes>(builder->getMetaClass()->getQualifiedName());
    return *builder;
}

} // namespace rq::zero::internal
