#include <vq/ir/analysis/Contents.hpp>
#include <vq/ir/xform/EliminateBoxes.hpp>
#include <vq/model/core/Visitor.hpp>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_set>

namespace VQ::ir::xform {

using rq::zero::cast;

namespace {

// Finding the boxes

struct OwnedBox {
    Box box;
    Container owner;
};

/// Both in the order of the walk, which takes a container before what it holds.
struct Findings {
    std::vector<OwnedBox> boxes;
    std::vector<ParallelState> parallelStates;
};

/// Atomic subcharts and block-diagram states have no handler, and so are not entered.
class EliminateBoxesVisitor final : public rq::zero::Visitor<void, Container const&, Findings&> {
public:
    static EliminateBoxesVisitor const& instance() {
        static EliminateBoxesVisitor const visitor;
        return visitor;
    }

private:
    EliminateBoxesVisitor() {
        registerHandler<ExclusiveState>(visitExclusiveState);
        registerHandler<ParallelState>(visitParallelState);
        registerHandler<Function>(visitFunction);
        registerHandler<Box>(visitBox);
    }

    static void visitExclusiveState(Container const& state, Container const& /*owner*/, Findings& findings) {
        collectBoxes(state, state, findings);
    }

    static void visitParallelState(ParallelState const& state, Container const& /*owner*/,
                                   Findings& findings) {
        findings.parallelStates.push_back(state);
        collectBoxes(state, state, findings);
    }

    static void visitFunction(Container const& function, Container const& /*owner*/, Findings& findings) {
        collectBoxes(function, function, findings);
    }

    static void visitBox(Box const& box, Container const& owner, Findings& findings) {
        findings.boxes.push_back({box, owner});
        collectBoxes(box, owner, findings);
    }

    /// A proxy child that is to be entered raises when its own children are read, before anything changed.
    static void collectBoxes(Container const& container, Container const& owner, Findings& findings) {
        for (Container const& child : container->getContainers())
            if (child)
                instance().visit(child, owner, findings);
    }
};

/// Moves the entries for the boxes below `container` out of `owners`, depth first.
void takeBoxesBelow(Container const& container, std::unordered_map<Box, Container>& owners,
                    std::vector<OwnedBox>& boxes) {
    for (Container const& child : detail::childrenOf(container)) {
        if (Box const box = cast<Box>(child); box && owners.contains(box))
            boxes.push_back({box, owners.extract(box).mapped()});
        takeBoxesBelow(child, owners, boxes);
    }
}

/// The order of a hash map differs from run to run. Boxes that are not in the chart come last, by pkid.
std::vector<OwnedBox> inWalkOrder(std::unordered_map<Box, Container> owners, Chart const& chart) {
    std::vector<OwnedBox> boxes;
    takeBoxesBelow(chart->getTopVirtualState(), owners, boxes);
    auto const inChart = std::ssize(boxes);
    for (auto const& [box, owner] : owners)
        boxes.push_back({box, owner});
    std::ranges::sort(boxes.begin() + inChart, boxes.end(), {}, [](OwnedBox const& entry) {
        return std::tuple(entry.box->getPkid(), entry.box->getUuid());
    });
    return boxes;
}

// Renumbering

bool holdsBox(Container const& container) {
    auto const& children = container->getContainers();
    return std::any_of(children.begin(), children.end(),
                       [](Container const& child) { return static_cast<bool>(cast<Box>(child)); });
}

/// The states and boxes in `container`. Of several with one execution order, only the first.
std::map<unsigned, Container> childrenByExecutionOrder(Container const& container) {
    std::map<unsigned, Container> children;
    for (Container const& child : container->getContainers()) {
        if (Box const box = cast<Box>(child))
            children.try_emplace(box->getExecutionOrder(), box);
        else if (State const state = cast<State>(child))
            children.try_emplace(state->getExecutionOrder(), state);
    }
    return children;
}

void renumberStates(Container const& container, unsigned& next) {
    for (auto const& [order, child] : childrenByExecutionOrder(container)) {
        if (State const state = cast<State>(child))
            state->setExecutionOrder(next++);
        else
            renumberStates(child, next);
    }
}

// Moving

/// Appends the members of a box's list to the same list of its owner. A proxy cannot be told of a new parent,
/// and raises `CannotModifyProxy`.
template <class T>
void moveMembers(rq::zero::ElementSequence<T> const& members, Container const& owner) {
    for (T const& member : detail::copyOf(members))
        member->setParent(owner);
}

void moveBoxTransitions(Box const& box, Container const& owner) {
    owner->checkModifiable();
    for (Transition const& transition : box->getDefaultTransitions())
        transition->setSrcPort(owner->getDefaultEntryPort());
    moveMembers(box->getTransitions(), owner);
    box->getTransitionsMutable().clear();
}

void moveBoxContents(Box const& box, Container const& owner) {
    moveBoxTransitions(box, owner);
    moveMembers(box->getJunctions(), owner);
    moveMembers(box->getSymbols(), owner);
    moveMembers(box->getContainers(), owner);
    box->getJunctionsMutable().clear();
    box->getSymbolsMutable().clear();
    box->getContainersMutable().clear();
}

void detach(Box const& box, Chart const& chart) {
    if (Container const parent = box->getParent())
        parent->getContainersMutable().remove(box);
    // If the box was never filed, its pkid may well be another object's key.
    auto& objects = chart->getObjectMapMutable();
    if (auto const entry = objects.findElement(box); entry != objects.end())
        objects.erase(entry);
}

void dissolve(std::vector<OwnedBox> const& boxes, Chart const& chart) {
    for (auto const& [box, owner] : boxes) {
        moveBoxContents(box, owner);
        detach(box, chart);
    }
}

// Sorting default transitions

void sortDefaultTransitionsOf(Container const& container) {
    if (ContainerEntryPort const port = container->getDefaultEntryPort())
        port->getOutTransitionsMutable().sort(detail::isTriedBefore);
}

void sortDefaultTransitionsOfOwners(std::vector<OwnedBox> const& boxes) {
    std::unordered_set<Container> sorted;
    for (auto const& [box, owner] : boxes)
        if (sorted.insert(owner).second)
            sortDefaultTransitionsOf(owner);
}

// Moving only the transitions

void tearPortsFromBoxesIn(Container const& owner, Container const& container) {
    Box const box = cast<Box>(container);
    if (box)
        moveBoxTransitions(box, owner);
    for (Container const& child : container->getContainers())
        if (child)
            tearPortsFromBoxesIn(box ? owner : container, child);
    if (!box)
        sortDefaultTransitionsOf(container);
}

} // namespace

void EliminateBoxes::apply() {
    Container const top = m_chart->getTopVirtualState();
    Findings findings;
    EliminateBoxesVisitor::instance().visit(top, top, findings);
    if (findings.boxes.empty())
        return;
    updateExecutionOrderForParallelStates(findings.parallelStates);
    dissolve(findings.boxes, m_chart);
    sortDefaultTransitionsOfOwners(findings.boxes);
}

void EliminateBoxes::tearPortsFromBoxes() {
    if (Container const top = m_chart->getTopVirtualState())
        tearPortsFromBoxesIn(top, top);
}

void EliminateBoxes::updateExecutionOrderForParallelStates(std::vector<ParallelState> const& states) {
    for (ParallelState const& state : states) {
        unsigned next = 1;
        if (holdsBox(state))
            renumberStates(state, next);
    }
}

void EliminateBoxes::moveBoxElementsToContainers(std::unordered_map<Box, Container> const& owners) {
    dissolve(inWalkOrder(owners, m_chart), m_chart);
}

void EliminateBoxes::sortDefaultTransitions(std::unordered_map<Box, Container> const& owners) {
    sortDefaultTransitionsOfOwners(inWalkOrder(owners, m_chart));
}

} // namespace VQ::ir::xform
