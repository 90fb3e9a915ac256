/*
 * Each change to the set is handed to `apply` as an edit object: a node entry for one member, an
 * exchange of the whole container for clearing or copying.
 */
#include <vq/model/collections/ElementSetBase.hpp>
#include <vq/model/collections/WrapperInterface.hpp>

namespace rq::zero {

bool ElementSetBase::insertElement(ModelElement const& element) {
    // The membership test comes second, so it sees the set as `prepareToInsert` left it.
    if (!prepareToInsert(element) || stores(element))
        return false;
    insertMember(element);
    return true;
}

std::unique_ptr<GenericCollectionInterface> ElementSetBase::createGenericInterface() {
    return std::make_unique<WrapperInterface<ElementSetBase>>(*this);
}

void ElementSetBase::store(ModelElement const& element, internal::Effect effect) {
    apply(internal::NodeEntry<Entries>::insertion(m_container, element), effect);
}

void ElementSetBase::drop(ModelElement const& element) {
    apply(internal::NodeEntry<Entries>::removal(m_container, element));
}

void ElementSetBase::dropMembers() {
    if (!empty())
        apply(internal::Exchange<Entries>{&m_container, {}});
}

void ElementSetBase::copyMembers(ReferenceCollection const& other) {
    // The cast is unchecked, so `other` must be an `ElementSetBase` too.
    apply(internal::Exchange<Entries>{&m_container, static_cast<ElementSetBase const&>(other).m_container});
}

} // namespace rq::zero
