/*
 * Turns a term and an operand into a `Condition` that reads the property by reflection. `onValue`
 * filters the elements, and each function supplies the test of the value.
 */
#include <vq/model/collections/ReferenceCollection.hpp>
#include <vq/model/query/Terms.hpp>

namespace rq::zero::query::detail {
namespace {

/// The condition that `test` holds for the value of `property`.
template <class Test>
Condition onValue(ClassMatch match, meta::Property property, Test test) {
    return Condition([match, property, test = std::move(test)](ModelElement const& element) {
        // The order matters: the value is read only from an element that has the property. An
        // element outside the match fails even a `!=` condition.
        return match.matches(element) && element->isInstanceOf(property->getOwningType()) &&
               test(element->getPropertyValue(property));
    });
}

} // namespace

Condition compare(ClassMatch match, meta::Property property, Ordering ordering,
                  bool (*accepts)(std::partial_ordering)) {
    return onValue(match, property, [ordering = std::move(ordering), accepts](Value const& value) {
        // An unordered result, as with a NaN, satisfies `!=` but none of the other five
        // comparisons.
        return accepts(ordering(value));
    });
}

Condition refersTo(ClassMatch match, meta::Property property, ModelElement target, bool expected) {
    // Raised when the condition is built, before any query runs.
    if (!property->isSingleValued())
        refuse<rq0::messages::InvalidValue>();
    return onValue(match, property, [target = std::move(target), expected](Value const& value) {
        auto held = value.getValue<ModelElement>();
        // A condition runs as the caller's code, where a stored proxy stays unresolved; it still refers to
        // what it stands for.
        if (held && held->isProxy())
            held = held->model().lookUpProxy(held);
        // A destroyed element tests false, so it equals a null target: with `expected` false the
        // condition then fails.
        return (held == target || (!held && target.isNull())) == expected;
    });
}

Condition contains(ClassMatch match, meta::Property property, ModelElement member) {
    return onValue(match, property, [member = std::move(member)](Value const& value) {
        // A null member is never contained, even where a single reference is null.
        if (value.getKind() == ValueKind::SINGLE)
            return member && value.getValue<ModelElement>() == member;
        return member && value.getCollection<ReferenceCollection>().stores(member);
    });
}

} // namespace rq::zero::query::detail
