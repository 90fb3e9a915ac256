/*
 * Orders each container's list of children in place, working from the top state down. A list is
 * sorted before the walk enters its members, and its comparator is chosen afresh at every level.
 */
#include <vq/ir/analysis/HierarchyQueries.hpp>
#include <vq/ir/xform/SortContainers.hpp>

#include <cstdint>

namespace VQ::ir::xform {

using rq::zero::cast;

namespace {

constexpr std::int32_t noExecutionOrder = -1;

// The cast to signed makes an order of 4294967295 equal to -1, so such a state sorts among the
// functions.
std::int32_t containerExecutionOrder(Container const& container) {
    if (State const state = cast<State>(container))
        return static_cast<std::int32_t>(state->getExecutionOrder());
    if (Box const box = cast<Box>(container))
        return static_cast<std::int32_t>(box->getExecutionOrder());
    return noExecutionOrder;
}

bool byName(Container const& first, Container const& second) {
    return first->getName() < second->getName();
}

// Numbered children precede unnumbered ones: orders 2, none, 1 become 1, 2, none. Equal numbers
// compare false both ways, as a strict ordering requires.
bool byExecutionOrder(Container const& first, Container const& second) {
    std::int32_t const firstOrder = containerExecutionOrder(first);
    std::int32_t const secondOrder = containerExecutionOrder(second);
    if (firstOrder == noExecutionOrder)
        return secondOrder == noExecutionOrder && byName(first, second);
    return secondOrder == noExecutionOrder || firstOrder < secondOrder;
}

// A box has no say of its own; its actual parent decides.
bool childrenRunInParallel(Container const& container) {
    Container const deciding = cast<Box>(container) ? getActualParentOf(container) : container;
    return static_cast<bool>(cast<ParallelState>(deciding));
}

} // namespace

void SortContainers::apply() {
    if (State const top = m_chart->getTopVirtualState())
        sortChildContainers(top);
}

void SortContainers::sortChildContainers(Container const& container) {
    auto& children = container->getContainersMutable();
    if (children.empty())
        return;
    children.sort(childrenRunInParallel(container) ? byExecutionOrder : byName);
    for (Container const& child : children)
        if (child)
            sortChildContainers(child);
}

} // namespace VQ::ir::xform
