#include <vq/model/core/CallerCode.hpp>
#include <vq/model/query/Query.hpp>

#include <algorithm>

namespace rq::zero::query {

std::vector<ModelElement> AbstractQuery::findElements() const {
    std::vector<ModelElement> elements = m_model->getElements();
    internal::CallerCode const conditions(m_model->group());
    internal::CallerCode::marking([&] {
        std::erase_if(elements, [&](ModelElement const& element) {
            auto const holds = [&](Condition const& condition) { return condition.holdsFor(element); };
            return !m_match.matches(element) || !std::ranges::all_of(m_conditions, holds);
        });
        // Had a condition ended a transaction, some of these would no longer be live.
        conditions.checkUnbroken();
    });
    return elements;
}

} // namespace rq::zero::query
