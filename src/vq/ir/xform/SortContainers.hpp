#pragma once

#include <vq/ir/Classes.hpp>

namespace VQ::ir::xform {

/// Gives the children of every container a fixed order, and changes nothing else.
///
/// The children of a parallel state, and of the boxes that it owns, go by execution order, read as a signed
/// number. Those that have none, which are the functions and whatever has the order -1, follow by name.
/// Everywhere else the children go by name, compared by UTF-16 code units.
///
/// No operation here opens a transaction. Open one around the call to make it all-or-nothing and one step of
/// history; without it, an error leaves the lists that were sorted before.
class SortContainers {
public:
    explicit SortContainers(Chart const& chart) : m_chart(chart) {}

    /// Sorts from the top state down, if there is one.
    void apply();

    /// Sorts the children of `container`, with one notice unless there are none, and then theirs in turn.
    /// A child that is an unresolved proxy goes by its default values. Raises `CannotModifyProxy` where
    /// `container`, or a container below it, is one; the lists sorted before stay sorted.
    void sortChildContainers(Container const& container);

private:
    Chart m_chart;
};

} // namespace VQ::ir::xform
