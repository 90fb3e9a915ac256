#include <vq/model/query/Query.hpp>

#include <algorithm>

namespace rq::zero::query {

std::vector<ModelElement> AbstractQuery::findElements() const {
    std::vector<ModelElement> elements = m_model->getElements();
    std::erase_if(elements, [&](ModelElement const& element) {
        auto const holds = [&](Condition const& condition) { return condition.holdsFor(element); };
        return !m_match.matches(element) || !std::ranges::all_of(m_conditions, holds);
    });
    return elements;
}

} // namespace rq::zero::query
