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
/// An unresolved proxy can neither be looked into nor moved. Where one of them would have to be, as a box, an
/// owner, a container on the way or what a box holds, the operation raises `CannotModifyProxy` and ends.
class EliminateBoxes {
public:
    explicit EliminateBoxes(Chart const& chart) : m_chart(chart) {}

    /// Finds the boxes, other than those inside atomic subcharts and block-diagram states, and if there are
    /// any takes the three steps below. The same chart always gives the same result.
    ///
    /// The search comes first: if it meets a proxy for a state, a function or a box that it would enter, it
    /// raises before anything has changed. The steps raise as they say.
    void apply();

    /// Moves only the transitions, out of all boxes wherever they are, and leaves the boxes in place. Then
    /// the default transitions of every container other than a box are in execution order.
    ///
    /// Every container is entered, so a proxy for any of them raises, as does one for a default entry port
    /// whose transitions are to be sorted. What was done before stays.
    void tearPortsFromBoxes();

    /// Numbers the substates of each of `states` that holds a box from 1 on, the states of a box taking the
    /// box's place. Of two children with one execution order, only the first is renumbered. A proxy among
    /// the parallel states, or among the states and boxes to number, raises.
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
    ///
    /// A proxy for a box, for an owner or for an element that is to move raises. The owner is checked before
    /// the box's transitions move; the boxes taken before stay emptied.
    void moveBoxElementsToContainers(std::unordered_map<Box, Container> const& owners);

    /// Puts the default transitions of each owner in execution order. A proxy for an owner or for its default
    /// entry port raises.
    void sortDefaultTransitions(std::unordered_map<Box, Container> const& owners);

private:
    Chart m_chart;
};

} // namespace VQ::ir::xform
