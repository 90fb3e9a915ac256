#include <vq/model/core/CallerCode.hpp>
#include <vq/model/query/Query.hpp>

#include <algorithm>

namespace rq::zero::query {

std::vector<ModelElement> AbstractQuery::findElements() const {
    std::vector<ModelElement> elements = m_model->getElements();
    // Had a condition ended a transaction, some of these would no longer be live, and the run raises.
    internal::CallerCode::run(m_model->group(), [&] {
        std::erase_if(elements, [&](ModelElement const& element) {
            auto const holds = [&](Condition const& condition) { return condition.holdsFor(element); };
            return !m_match.matches(element) || !std::ranges::all_of(m_conditions, holds);
        });
    });
    return elements;
}

} // namespace rq::zero::query
