/*
 * Answers questions about the container tree by climbing from an object or descending from a
 * container. The upward queries start at a container, which `GetParentVisitor` finds for other
 * objects, and follow parents from there. The downward ones recurse through the lists of
 * `Contents.hpp`, which are empty for a handle that is not live, and enter boxes but not
 * functions. Leaf states are found by a separate visitor that works on `getChildStates`.
 */
#include <vq/ir/analysis/Contents.hpp>
#include <vq/ir/analysis/GetParentVisitor.hpp>
#include <vq/ir/analysis/HierarchyQueries.hpp>

namespace VQ::ir {

using detail::childrenOf;
using detail::junctionsOf;
using rq::zero::cast;

namespace {

/// A container on the way up. Each is kept by the one below it, so a climb need not count handles.
using Level = Container::Impl const*;

Level above(Level level) noexcept {
    return level->hasParent() ? static_cast<Level>(level->basicContainer()) : nullptr;
}

/// The steps up from `level` to `reference`, or to the root if that comes first.
unsigned depthOf(Level level, Level reference = nullptr) noexcept {
    unsigned depth = 0;
    // A root has depth 0. A null `reference` never matches, so the climb then ends at the root.
    for (; level != reference && level->hasParent(); level = above(level))
        ++depth;
    return depth;
}

Level lowestCommonLevel(Level first, Level second) noexcept {
    unsigned firstDepth = depthOf(first);
    unsigned secondDepth = depthOf(second);
    // Brings both to the same depth, so that the loop below can climb in step. With depths 4 and
    // 2, `first` goes up two levels and `second` stays.
    for (; firstDepth > secondDepth; --firstDepth)
        first = above(first);
    for (; secondDepth > firstDepth; --secondDepth)
        second = above(second);
    // At equal depth both reach their roots together, so testing `first` is enough. In different
    // trees the loop ends with the root above `first`.
    while (first != second && first->hasParent()) {
        first = above(first);
        second = above(second);
    }
    return first;
}

/// Stops counting at `limit`.
unsigned countSubstates(Container const& container, unsigned limit) {
    // `limit` must be at least 1. The loop stops once `count` reaches it, so a nested call is also
    // given at least 1: with a limit of 2 and one state found, a box is searched for just one
    // more.
    unsigned count = 0;
    for (Container const& child : childrenOf(container)) {
        if (cast<State>(child))
            ++count;
        else if (cast<Box>(child))
            count += countSubstates(child, limit - count);
        if (count == limit)
            break;
    }
    return count;
}

void collectSelfAndBoxes(Container const& container, std::vector<Container>& containers) {
    containers.push_back(container);
    for (Container const& child : childrenOf(container))
        if (cast<Box>(child))
            collectSelfAndBoxes(child, containers);
}

void collectSubjunctions(Container const& container, std::vector<Junction>& junctions) {
    // Boxes are visited before the container's own junctions are added, which gives the
    // inner-first order that callers are promised.
    for (Container const& child : childrenOf(container))
        if (cast<Box>(child))
            collectSubjunctions(child, junctions);
    for (Junction const& junction : junctionsOf(container))
        junctions.push_back(junction);
}

class LeafStatesVisitor final : public rq::zero::Visitor<void, std::vector<State>&> {
public:
    /// Gathers the leaves below `state`, or the state itself if it is one.
    static void collect(State const& state, std::vector<State>& leaves) {
        static LeafStatesVisitor const visitor;
        visitor.visit(state, leaves);
    }

private:
    LeafStatesVisitor() {
        registerHandler<ExclusiveState>(visitExclusiveState);
        registerHandler<ParallelState>(visitLeafState);
        registerHandler<AtomicSubchart>(visitLeafState);
        registerHandler<CorvaneState>(visitLeafState);
    }

    static void visitExclusiveState(ExclusiveState const& state, std::vector<State>& leaves) {
        // `getChildStates` already looks through boxes, so only states come back. An exclusive
        // state without any is a leaf itself and ends the recursion.
        std::vector<State> const children = state->getChildStates();
        if (children.empty())
            leaves.push_back(state);
        for (State const& child : children)
            collect(child, leaves);
    }

    static void visitLeafState(State const& state, std::vector<State>& leaves) { leaves.push_back(state); }
};

} // namespace

Container getRelevantContainer(Object const& object) {
    static GetParentVisitor const visitor;
    return visitor.visit(object);
}

Container getActualParentOf(Object const& object) {
    Container const self = cast<Container>(object);
    if (self && self->getIsTop())
        return self;
    // `getRelevantContainer` would return a container itself, so the climb from a container has to
    // begin at its parent.
    Container parent = self ? self->getParent() : getRelevantContainer(object);
    while (cast<Box>(parent))
        parent = parent->getParent();
    return parent;
}

std::vector<Container> getActualAncestorsOf(Object const& start, Container const& stop) {
    std::vector<Container> ancestors;
    Container ancestor = getActualParentOf(start);
    while (ancestor && ancestor != stop) {
        ancestors.push_back(ancestor);
        // A root is its own actual parent, so without this test the loop would never end. For the
        // same reason, a root as `start` yields a list of just that root, unless it is `stop`.
        ancestor = ancestor->getIsTop() ? Container() : getActualParentOf(ancestor);
    }
    return ancestors;
}

unsigned getHierDepthOf(Object const& start, Container const& reference) {
    Container const container = getRelevantContainer(start);
    if (!container)
        return 0;
    // An object that is not a container differs from the container found for it, and so adds one
    // level.
    unsigned const ownLevel = container == start ? 0 : 1;
    return ownLevel + depthOf(container.get(), reference.get());
}

unsigned getActualDepthOf(Container const& container) {
    if (!container || cast<Function>(container))
        return 0;
    unsigned depth = 0;
    // Stops before the root, which is therefore not counted. For a state in a box in a state below
    // the root, the result is 2: the box adds nothing.
    for (Container level = container; level->hasParent(); level = level->getParent())
        if (cast<State>(level))
            ++depth;
    return depth;
}

Container getLowestCommonAncestor(Object const& first, Object const& second) {
    Container const ofFirst = getRelevantContainer(first);
    Container const ofSecond = getRelevantContainer(second);
    if (!ofFirst || !ofSecond)
        return {};
    return Container(lowestCommonLevel(ofFirst.get(), ofSecond.get()));
}

bool hasAtleastOneSubstate(Container const& container) {
    // A limit of 1 ends the search at the first state found.
    return countSubstates(container, 1) == 1;
}

unsigned hasAtLeastTwoSubstates(Container const& container) {
    return countSubstates(container, 2);
}

std::vector<Container> getSelfAndAllDirectBoxes(Container const& container) {
    std::vector<Container> containers;
    if (container)
        collectSelfAndBoxes(container, containers);
    return containers;
}

std::vector<Junction> getSubjunctionsOf(Container const& container) {
    std::vector<Junction> junctions;
    collectSubjunctions(container, junctions);
    return junctions;
}

std::vector<State> getLeafStatesOf(State const& root) {
    std::vector<State> leaves;
    LeafStatesVisitor::collect(root, leaves);
    // The visitor gives back `root` itself when it has no child states or is of a kind that is not
    // entered. Removing it leaves only what lies below.
    std::erase(leaves, root);
    return leaves;
}

} // namespace VQ::ir
