#include <vq/ir/Classes.hpp>

namespace VQ::ir::tag {

using namespace rq::zero;

void ObjectTag::Impl::setType(TypeEnum const& value) {
    checkModifiable();
    TypeEnum const type = value;
    if (m_type == type)
        return;
    meta::Property const tags = Object::Meta::tags();
    Object const owner = containmentFeature() == tags ? cast<Object>(container()) : Object();
    if (owner && owner->getTags()[type])
        refuse<rq0::messages::UniquenessConstraint>();

    // The map finds a tag by its present type, so the type changes while the tag is out of it.
    Transaction transaction(model());
    _inverseRemoveThis(owner.get(), tags);
    notifyModifying(Index::type);
    apply(internal::Exchange<TypeEnum>{&m_type, type});
    _inverseAddThis(owner.get(), tags, true);
    transaction.commit();
}

} // namespace VQ::ir::tag
