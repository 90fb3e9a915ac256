#pragma once

#include <vq/ir/Classes.hpp>

#include <vector>

// Where an object stands in the tree of containers, and what lies below a container.
//
// A box only groups what it holds, so the queries with "actual" in their name look through boxes. None of
// them but `getLeafStatesOf` raises: where there is nothing to ask, as with a null handle, a destroyed
// element or one that nothing owns, the answer is null, empty, 0 or false. A proxy is a container with
// nothing above it or in it.

namespace VQ::ir {

// Upward. Each takes time in proportion to the depth.

/// A container itself; for a transition, junction, symbol or port, the container that it belongs to.
Container getRelevantContainer(Object const& object);

/// The nearest container above `object` that is not a box, or null if there are only boxes above it.
/// A root is its own actual parent.
Container getActualParentOf(Object const& object);

/// The actual parent of `start`, then the actual parent of that, and so on, without `stop`.
/// If `stop` is not among them, the list goes up to and includes the root.
std::vector<Container> getActualAncestorsOf(Object const& start, Container const& stop);

/// The levels from `start` up to `reference`, or up to the root if `reference` is not above it. Boxes and
/// functions count, and an object that is not a container lies one level below its own.
unsigned getHierDepthOf(Object const& start, Container const& reference);

/// The number of states from `container` upward, itself included and the root not. 0 for a function.
unsigned getActualDepthOf(Container const& container);

/// The lowest container that is or holds the relevant containers of both objects. It may be a box.
/// For objects in different trees it is the root above `first`.
Container getLowestCommonAncestor(Object const& first, Object const& second);

// Downward. The substates of a container are the states in it and in its boxes, but not in its functions.

bool hasAtleastOneSubstate(Container const& container);

/// Not a truth value, but the number of substates, counted no further than 2.
unsigned hasAtLeastTwoSubstates(Container const& container);

/// `container`, then each box that it reaches through boxes alone: a box comes before those inside it.
std::vector<Container> getSelfAndAllDirectBoxes(Container const& container);

/// The junctions of `container` and of the boxes that it reaches through boxes alone: those of a box come
/// before those of what holds the box.
std::vector<Junction> getSubjunctionsOf(Container const& container);

/// The leaves below `root`, depth first. Only exclusive states are entered: a parallel state counts as a leaf
/// whatever it holds, as do an atomic subchart and a block-diagram state, and as a `root` they have none.
/// It reads the child states of each exclusive state, and so raises `CannotModifyProxy` where that state or
/// a box in it is an unresolved proxy.
std::vector<State> getLeafStatesOf(State const& root);

} // namespace VQ::ir
