#include <vq/model/collections/SubsetView.hpp>
#include <vq/model/collections/WrapperInterface.hpp>

namespace rq::zero {

SubsetView::SubsetView(ModelElement::Impl* owner, meta::Property const& property,
                       ElementSequenceBase& superset, Filter filter)
    : ReferenceCollection(owner, property, nullptr),
      m_superset(superset),
      m_filter(filter ? std::make_unique<Filter>(std::move(filter)) : nullptr) {}

std::size_t SubsetView::size() const {
    auto const heldOpen = holdModelsForFilter();
    std::size_t count = 0;
    for (std::size_t position = nextMember(0); position < m_superset.size();
         position = nextMember(position + 1))
        ++count;
    return count;
}

bool SubsetView::empty() const {
    auto const heldOpen = holdModelsForFilter();
    return nextMember(0) == m_superset.size();
}

std::vector<ModelElement> SubsetView::getAllValues() const {
    return membersBetween(0, m_superset.size());
}

std::size_t SubsetView::nextMember(std::size_t position) const {
    meta::Type const type = getCollectionType();
    for (; position < m_superset.size(); ++position)
        if (ModelElement const element = m_superset.elementAt(position);
            element->isInstanceOf(type) && passes(element))
            return position;
    return m_superset.size();
}

std::vector<ModelElement> SubsetView::membersBetween(std::size_t first, std::size_t last) const {
    if (first > last || last > m_superset.size())
        refuse<rq0::messages::InvalidRange>();
    auto const heldOpen = holdModelsForFilter();
    std::vector<ModelElement> members;
    for (std::size_t position = nextMember(first); position < last; position = nextMember(position + 1))
        members.push_back(m_superset.elementAt(position));
    return members;
}

void SubsetView::removeBetween(std::size_t first, std::size_t last) {
    Operation operation(m_superset);
    for (ModelElement const& member : membersBetween(first, last))
        m_superset.removeMember(member);
    operation.commit();
}

void SubsetView::addMember(ModelElement const& element) {
    auto const heldOpen = holdModelsForFilter();
    if (element && !passes(element))
        refuse<rq0::messages::CannotAddIncompatibleObjectSubset>();
    m_superset.addMember(element);
}

void SubsetView::removeMember(ModelElement const& element) {
    auto const heldOpen = holdModelsForFilter();
    if (element && passes(element))
        m_superset.removeMember(element);
}

bool SubsetView::hasMember(ModelElement const& element) const {
    auto const heldOpen = holdModelsForFilter();
    return element && passes(element) && m_superset.find(element) != m_superset.size();
}

std::unique_ptr<GenericCollectionInterface> SubsetView::createGenericInterface() {
    return std::make_unique<WrapperInterface<SubsetView>>(*this);
}

} // namespace rq::zero
