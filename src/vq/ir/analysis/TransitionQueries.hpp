#pragma once

#include <vq/ir/Classes.hpp>

#include <vector>

// What transitions connect. For a null handle, a destroyed element or an object of a kind that has no such
// transitions, the answer is null, empty or false. The lists are those of the ports, read as the derived
// properties of containers read them: a port or a container whose list would be read raises
// `CannotModifyProxy` if it is an unresolved proxy.

namespace VQ::ir {

/// The junction or the container that `transition` starts from. A default transition has no source.
Object getTransitionSource(Transition const& transition);

/// The junction or the state that `transition` ends at. One that ends at a box or a function has none.
Object getTransitionDestination(Transition const& transition);

/// The transitions that leave a container's during port. A proxy for a container has no such port.
std::vector<Transition> getInnerTransitionsOf(Object const& object);

/// The transitions that leave an out port, a junction, or a container's default out port.
std::vector<Transition> getOuterTransitionsOf(Object const& object);

/// The default transitions of a container and of its boxes, as one list in execution order. A box has none:
/// they count as those of the container around it.
std::vector<Transition> getDefaultTransitionsOf(Object const& object);

/// Whether the actual parent of the destination is a function, of any kind, and not the transition's own.
bool doesTransitionCrossIntoGraphicalFunction(Transition const& transition);

/// Whether the actual parent of the source is a function, of any kind, and not the transition's own.
bool doesTransitionCrossOutOfGraphicalFunction(Transition const& transition);

} // namespace VQ::ir
