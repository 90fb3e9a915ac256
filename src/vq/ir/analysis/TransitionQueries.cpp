/*
 * Tells what a transition connects and which transitions belong to an object, whatever kind of
 * handle the caller holds. The list queries cast the object to the kinds they know and read the
 * lists of its ports. The two crossing tests build on the source and destination queries, so a
 * default transition does not count as crossing out of a function.
 */
#include <vq/ir/analysis/Contents.hpp>
#include <vq/ir/analysis/HierarchyQueries.hpp>
#include <vq/ir/analysis/TransitionQueries.hpp>

#include <algorithm>
#include <iterator>

namespace VQ::ir {

using rq::zero::cast;

namespace {

bool liesInAnotherFunction(Object const& end, Transition const& transition) {
    Function const function = cast<Function>(getActualParentOf(end));
    // With the source in function F and the transition held by the chart, the parents differ and
    // the answer is true; with both in F it is false.
    return function && function != getActualParentOf(transition);
}

} // namespace

Object getTransitionSource(Transition const& transition) {
    // A default transition starts at its container's entry port, so without this test the
    // container itself would come back as the source.
    if (!transition || transition->getIsDefault())
        return {};
    if (Junction const junction = transition->getSrcJunction())
        return junction;
    return transition->getSrcContainer();
}

Object getTransitionDestination(Transition const& transition) {
    if (!transition)
        return {};
    if (Junction const junction = transition->getDstJunction())
        return junction;
    return transition->getDstState();
}

std::vector<Transition> getInnerTransitionsOf(Object const& object) {
    if (Container const container = cast<Container>(object))
        return container->getDuringTransitions();
    return {};
}

std::vector<Transition> getOuterTransitionsOf(Object const& object) {
    if (Container const container = cast<Container>(object))
        return container->getOutgoingTransitions();
    if (Junction const junction = cast<Junction>(object))
        return junction->getOutgoingTransitions();
    return detail::startingAt(cast<OutPort>(object));
}

std::vector<Transition> getDefaultTransitionsOf(Object const& object) {
    if (cast<Box>(object))
        return {};
    std::vector<Transition> transitions;
    for (Container const& container : getSelfAndAllDirectBoxes(cast<Container>(object)))
        std::ranges::move(container->getDefaultTransitions(), std::back_inserter(transitions));
    // The lists were appended container by container, so this sort is what merges them. Being
    // stable, it keeps the gathered order of two transitions where neither is tried before the
    // other.
    std::ranges::stable_sort(transitions, detail::isTriedBefore);
    return transitions;
}

bool doesTransitionCrossIntoGraphicalFunction(Transition const& transition) {
    return liesInAnotherFunction(getTransitionDestination(transition), transition);
}

bool doesTransitionCrossOutOfGraphicalFunction(Transition const& transition) {
    return liesInAnotherFunction(getTransitionSource(transition), transition);
}

} // namespace VQ::ir
