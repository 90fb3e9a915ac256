#pragma once

#include <vq/ir/Classes.hpp>

#include <unordered_map>
#include <vector>

namespace VQ::ir::xform {

/// Rewrites a chart so that what its boxes held belongs to their owners. The owner of a box is the nearest
/// container above it that is not a box.
///
/// No operation here opens a transaction. Open one around the call to make it all-or-nothing and one step of
/// history; without it, an error leaves what was done before.
///
/// An unresolved proxy in a list is not looked into and not changed, so a proxy for a box stays. One that a
/// box contains moves to the owner with the rest. An operation that is to start from a proxy, as the top
/// state or as an argument, raises `CannotModifyProxy`.
class EliminateBoxes {
public:
    explicit EliminateBoxes(Chart const& chart) : m_chart(chart) {}

    /// Finds the boxes, other than those inside atomic subcharts and block-diagram states, and if there are
    /// any takes the three steps below. The same chart always gives the same result.
    void apply();

    /// Moves only the transitions, out of all boxes wherever they are, and leaves the boxes in place. Then
    /// the default transitions of every container other than a box are in execution order.
    void tearPortsFromBoxes();

    /// Numbers the substates of each of `states` that holds a box from 1 on, the states of a box taking the
    /// box's place. Of two children with one execution order, only the first is renumbered.
    void updateExecutionOrderForParallelStates(std::vector<ParallelState> const& states);

    /// Appends the transitions, junctions, symbols and containers of each box to its owner's, taking the
    /// boxes depth first as they stand in the chart. The box leaves its parent and the object map, but is not
    /// destroyed, and keeps its ports.
    ///
    /// Its default transitions then start at the owner's default entry port. If the owner has none, they are
    /// left without a source.
    ///
    /// Each element moves once, by its own `setParent`, which shifts the rest of the list that it leaves.
    /// That cost shows only where one list has many thousands of members.
    void moveBoxElementsToContainers(std::unordered_map<Box, Container> const& owners);

    /// Puts the default transitions of each owner in execution order.
    void sortDefaultTransitions(std::unordered_map<Box, Container> const& owners);

private:
    Chart m_chart;
};

} // namespace VQ::ir::xform
