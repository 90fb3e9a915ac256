/*
 * Builds compound conditions whose lambdas own their operands, so the result does not depend on
 * the conditions it was made from.
 */
#include <vq/model/query/Condition.hpp>

namespace rq::zero::query {

Condition operator&&(Condition left, Condition right) {
    return Condition([left = std::move(left), right = std::move(right)](ModelElement const& element) {
        // The right side is not run for an element that already fails the left.
        return left.holdsFor(element) && right.holdsFor(element);
    });
}

Condition operator||(Condition left, Condition right) {
    return Condition([left = std::move(left), right = std::move(right)](ModelElement const& element) {
        return left.holdsFor(element) || right.holdsFor(element);
    });
}

Condition operator!(Condition condition) {
    return Condition([condition = std::move(condition)](ModelElement const& element) {
        return !condition.holdsFor(element);
    });
}

} // namespace rq::zero::query
