/*
 * Looks up the root class at the first call and keeps it for later ones.
 */
#include <vq/model/core/ModelElement.hpp>
#include <vq/model/meta/MetaRegistry.hpp>

namespace rq::zero {

meta::Class const& ModelElement::metaClass() {
    static meta::Class const root = meta::MetaRegistry::getInstance()->getClass(u"ModelElement");
    return root;
}

} // namespace rq::zero
