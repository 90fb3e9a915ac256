/*
 * Shows those elements of a superset sequence that have the view's type and pass its optional
 * filter, storing none itself. Reads walk the superset through `nextMember`, which answers the
 * superset's size when no member is left. Edits consult the filter and then go to the superset.
 */
#include <vq/model/collections/SubsetView.hpp>
#include <vq/model/collections/WrapperInterface.hpp>

namespace rq::zero {

SubsetView::SubsetView(ModelElement::Impl* owner, meta::Property const& property,
                       ElementSequenceBase& superset, Filter filter)
    : ReferenceCollection(owner, property, nullptr),
      m_superset(superset),
      m_filter(filter ? std::make_unique<Filter>(std::move(filter)) : nullptr) {}

std::size_t SubsetView::size() const {
    auto models = holdModelsForFilter();
    std::size_t count = 0;
    // For a superset a, b, c where b fails the filter, the positions are 0, 2 and then 3, the end,
    // so the count is 2.
    for (std::size_t position = nextMember(0, &models); position < m_superset.size();
         position = nextMember(position + 1, &models))
        ++count;
    return count;
}

bool SubsetView::empty() const {
    auto models = holdModelsForFilter();
    return nextMember(0, &models) == m_superset.size();
}

std::vector<ModelElement> SubsetView::getAllValues() const {
    auto models = holdModelsForFilter();
    return membersBetween(0, m_superset.size(), models);
}

std::size_t SubsetView::nextMember(std::size_t position, ModelsHeldOpen* models) const {
    // Without `models`, this is a step of a loop over the view. An owner's list outlives the model and is
    // empty once that closes, so a step over it needs no hold; one over a list without an owner holds the
    // models of the elements that the filter is shown.
    if (!models && m_filter && !m_superset.getOwner()) {
        ModelsHeldOpen held;
        // `models` is set this time, so the call goes no deeper.
        return nextMember(position, &held);
    }
    meta::Type const type = getCollectionType();
    for (; position < m_superset.size(); ++position)
        if (ModelElement const element = m_superset.elementAt(position);
            element->isInstanceOf(type) && passes(element, models))
            return position;
    return m_superset.size();
}

std::vector<ModelElement> SubsetView::membersBetween(std::size_t first, std::size_t last,
                                                     ModelsHeldOpen& models) const {
    // Both are positions in the superset, not among the members. With b failing in a, b, c, the
    // range 1 to 3 yields only c.
    if (first > last || last > m_superset.size())
        refuse<rq0::messages::InvalidRange>();
    std::vector<ModelElement> members;
    for (std::size_t position = nextMember(first, &models); position < last;
         position = nextMember(position + 1, &models))
        members.push_back(m_superset.elementAt(position));
    return members;
}

void SubsetView::removeBetween(std::size_t first, std::size_t last) {
    auto models = holdModelsForFilter();
    Operation operation(m_superset);
    // The members are collected before the first removal, which would shift the positions still to
    // be visited.
    for (ModelElement const& member : membersBetween(first, last, models))
        m_superset.removeMember(member);
    operation.commit();
}

void SubsetView::addMember(ModelElement const& element) {
    auto models = holdModelsForFilter();
    // Null skips the filter and is left to the superset. A refusal comes before the superset is
    // touched.
    if (element && !passes(element, &models))
        refuse<rq0::messages::CannotAddIncompatibleObjectSubset>();
    m_superset.addMember(element);
}

void SubsetView::removeMember(ModelElement const& element) {
    auto models = holdModelsForFilter();
    // An element that the filter rejects is not in the view, so it stays in the superset.
    if (element && passes(element, &models))
        m_superset.removeMember(element);
}

bool SubsetView::hasMember(ModelElement const& element) const {
    auto models = holdModelsForFilter();
    return element && passes(element, &models) && m_superset.find(element) != m_superset.size();
}

std::unique_ptr<GenericCollectionInterface> SubsetView::createGenericInterface() {
    return std::make_unique<WrapperInterface<SubsetView>>(*this);
}

} // namespace rq::zero
