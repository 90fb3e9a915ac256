/*
 * Checks the transformation that dissolves boxes: what a box holds moves to the nearest container
 * around it that is not a box, and the emptied box leaves the chart. `apply` does the whole work,
 * `tearPortsFromBoxes` moves only transitions but enters more kinds of containers, and the single
 * steps can be called with a map from each box to its owner. The tests follow the order of the
 * moved elements, the new execution orders, the notices and undo. They also look at what remains
 * when a proxy makes the work stop.
 */
#include <functional>
#include <support/AnalysisFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Soundness.hpp>
#include <utility>

namespace vq_test {
namespace {

class BoxElimination : public AnalysisFixture {
protected:
    // Each test ends with a search for faults in the model, so a refused transformation too must
    // leave a model that holds together.
    void TearDown() override { EXPECT_THAT(findFaults(model), IsEmpty()); }

    static std::vector<unsigned> ordersOf(std::vector<State> const& states) {
        std::vector<unsigned> orders;
        for (State const& state : states)
            orders.push_back(state->getExecutionOrder());
        return orders;
    }

    // Built before the test body adds its boxes. This works because the chart is searched at each
    // call and not on construction.
    xform::EliminateBoxes elimination{chart};
};

TEST_F(BoxElimination, WhatABoxHeldFollowsTheOwnersOwnAndTheBoxIsLeftEmptyWithItsPorts) {
    Box const box = add<AtomicBox>(top, u"box");
    State const last = add(top, u"last");
    State const first = add(box, u"first");
    Function const second = add<GraphicalFunction>(box, u"second");
    Junction const junction = addJunction(box);
    Symbol const symbol = declare(box, u"x");
    // The box owns this transition and is also its source. Owner and source part ways below: the
    // transition moves to `top`, but it still starts at the box, which keeps its ports.
    Transition const leave = connectIn(box, box->getDefaultOutPort(), idle->getDefaultInPort());

    elimination.apply();

    EXPECT_THAT(top->getContainers(), ElementsAre(idle, busy, last, first, second));
    EXPECT_THAT(top->getJunctions(), ElementsAre(junction));
    EXPECT_THAT(top->getSymbols(), ElementsAre(symbol));
    EXPECT_THAT(top->getTransitions(), ElementsAre(start, leave));
    // The handle stays valid, since the box is taken out of its parent and out of the object map
    // but not destroyed.
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->hasParent() || box->hasContainers() || box->hasJunctions() || box->hasSymbols() ||
                 box->hasTransitions());
    EXPECT_FALSE(chart->getObjectMap()[box->getPkid()]);
    EXPECT_EQ(leave->getSrcContainer(), box);
}

TEST_F(BoxElimination, EachMoveIsATransactionAndEachListChangeANotice) {
    Box const box = add<Box>(busy, u"box");
    declare(box, u"x");
    auto const log = listen();

    elimination.apply();

    std::vector<std::string> notices = log->take();
    // Drops only repeats that stand next to each other, so a notice that comes again later stays
    // in the list, as the one for `box.symbols` does.
    notices.erase(std::unique(notices.begin(), notices.end()), notices.end());
    // Moving the symbol ends with a commit, while the later changes to lists are announced without
    // one. Lists of the box are cleared even if nothing was in them, as with the junctions here.
    EXPECT_THAT(notices,
                ElementsAre("modify Box box.transitions", "modify Data x.parent", "modify Box box.symbols",
                            "modify ExclusiveState busy.symbols", "commit", "modify Box box.junctions",
                            "modify Box box.symbols", "modify Box box.containers",
                            "modify ExclusiveState busy.containers", "modify Box box.parent",
                            "modify Chart.objectMap", "modify ContainerEntryPort.outTransitions"));

    // A second run finds no box, and it must then not even announce a change.
    elimination.apply();
    EXPECT_THAT(log->take(), IsEmpty());
}

TEST_F(BoxElimination, BoxesAreTakenDepthFirstAlsoFromACallersMap) {
    model->setUndoLimit(1);
    std::unordered_map<Box, Container> owners;
    std::vector<Container> expected;
    for (int count = 0; count < 8; ++count) {
        // Each goes to the front, so that neither age nor pkid gives the order.
        Box const outer = add<Box>({}, u"outer");
        busy->getContainersMutable().insert(busy->getContainers().begin(), outer);
        Box const nested = add<Box>(outer, u"nested");
        // A box's own content comes before that of a box nested in it, and the newest outer box
        // comes first because it was inserted at the front.
        expected.insert(expected.begin(), {add(outer, u"inOuter"), add(nested, u"inNested")});
        // The nested box is mapped to `busy` too and not to the box around it, as the map names
        // the final owner. Its iteration order is unspecified, so the transformation has to find
        // the order in the model itself.
        owners.insert({{outer, busy}, {nested, busy}});
    }

    // One transaction around the whole run makes it a single undo step, which is all that the
    // limit of 1 keeps. The undo below brings back all 16 boxes, which with `busy` itself gives
    // 17.
    Transaction transaction = model->beginTransaction(false);
    elimination.apply();
    transaction.commit();
    EXPECT_THAT(busy->getContainers(), testing::ElementsAreArray(expected));

    ASSERT_TRUE(model->undo());
    ASSERT_EQ(getSelfAndAllDirectBoxes(busy).size(), 17u);
    elimination.moveBoxElementsToContainers(owners);
    EXPECT_THAT(busy->getContainers(), testing::ElementsAreArray(expected));
}

TEST_F(BoxElimination, ABoxThatWasNeverFiledLeavesTheHolderOfItsKeyInTheObjectMap) {
    // The box gets the key of `idle` but is not entered in the object map. Removing the entry by
    // key alone would drop `idle`, so the entry may go only if it holds the box itself.
    Container const box = top->createIntoContainers(Box::Builder().setPkid(idle->getPkid()), {});

    elimination.apply();

    EXPECT_FALSE(box->hasParent());
    EXPECT_EQ(chart->getObjectMap()[idle->getPkid()], idle);
}

TEST_F(BoxElimination, FunctionsAreEnteredButNotSubchartsOrBlockDiagramStates) {
    Function const function = add<NumbraFunction>(idle, u"function");
    Junction const junction = addJunction(add<Box>(function, u"box"));
    // The box lies one state below the subchart, so this shows that the search does not go into a
    // subchart at all, not merely that it spares the boxes directly in it.
    Box const inSubchart = add<Box>(add(add<AtomicSubchart>(top, u"subchart"), u"state"), u"box");
    Box const inDiagram = add<Box>(add<CorvaneState>(top, u"diagram"), u"box");

    elimination.apply();

    EXPECT_EQ(junction->getParent(), function);
    EXPECT_TRUE(inSubchart->hasParent());
    EXPECT_TRUE(inDiagram->hasParent());
}

TEST_F(BoxElimination, TheStatesOfABoxTakeItsPlaceInTheOrderOfAParallelState) {
    State const parallel = add<ParallelState>(top, u"parallel");
    // Adding order and execution order differ on purpose, and the large value must sort last as an
    // unsigned number.
    State const fifth = addOrdered(parallel, u"fifth", 0x8000'0000);
    Box const box = addOrdered<Box>(parallel, u"box", 20);
    State const first = addOrdered(parallel, u"first", 10);
    State const fourth = addOrdered(box, u"fourth", 3);
    // The 9 counts only within the nested box. Seen from outside, this state stands where the
    // nested box stood, at 2, and so between the states with 1 and 3.
    State const third = addOrdered(addOrdered<Box>(box, u"nested", 2), u"third", 9);
    State const second = addOrdered(box, u"second", 1);
    State const withoutBox = addOrdered(add<ParallelState>(first, u"plain"), u"withoutBox", 7);
    State const notParallel = addOrdered(add<Box>(idle, u"box"), u"notParallel", 7);

    elimination.apply();

    // The children run in the order 10, 20, 0x80000000. The box at 20 is replaced by its three
    // states, and the result is numbered from 1 without gaps.
    EXPECT_THAT(ordersOf({first, second, third, fourth, fifth}), ElementsAre(1, 2, 3, 4, 5));
    // Numbers change only in a parallel state that has a box to dissolve. A parallel state without
    // one, and a box in a state of another kind, leave the 7 alone.
    EXPECT_THAT(ordersOf({withoutBox, notParallel}), ElementsAre(7, 7));
    EXPECT_EQ(box->getExecutionOrder(), 20u);
}

TEST_F(BoxElimination, OfTwoChildrenWithOneExecutionOrderOnlyTheFirstIsRenumbered) {
    ParallelState const parallel = add<ParallelState>(top, u"parallel");
    State const first = addOrdered(parallel, u"first", 5);
    State const twin = addOrdered(parallel, u"twin", 5);
    State const boxed = addOrdered(addOrdered<Box>(parallel, u"box", 5), u"boxed", 8);

    elimination.updateExecutionOrderForParallelStates({parallel});

    // One child stands for each execution order, here the first with 5. The twin and the box with
    // the same 5 are passed over, so the twin keeps its 5 and the state in the box its 8.
    EXPECT_THAT(ordersOf({first, twin, boxed}), ElementsAre(1, 5, 8));
}

TEST_F(BoxElimination, DefaultTransitionsJoinTheOwnersInExecutionOrder) {
    Box const box = add<Box>(busy, u"box");
    Transition const third = addDefaultTransition(busy, 3);
    Transition const second = addDefaultTransition(box, 2);
    Transition const first = addDefaultTransition(add<Box>(box, u"nested"), 1);
    std::vector<Transition> const unsorted{addDefaultTransition(top, 2), addDefaultTransition(top, 1)};

    elimination.apply();

    EXPECT_THAT(busy->getDefaultTransitions(), ElementsAre(first, second, third));
    // Nothing moved into `top`, so its default transitions are left unsorted.
    EXPECT_EQ(top->getDefaultTransitions(), unsorted);

    // The step sorts the owners, which are the values of the map. The box serves only as a key
    // here and was already taken out of the chart.
    elimination.sortDefaultTransitions({{box, top}});
    EXPECT_THAT(top->getDefaultTransitions(), ElementsAre(unsorted[1], unsorted[0]));
}

TEST_F(BoxElimination, AnOwnerWithoutADefaultEntryPortLeavesDefaultTransitionsWithoutASource) {
    Transition const enter = addDefaultTransition(add<Box>(busy, u"box"), 1);
    // With this label the port no longer serves as the default entry port. The transition still
    // has to move with the rest of the box, but it finds no port to start from.
    busy->getDefaultEntryPort()->setLabel(u"resume");

    elimination.apply();

    EXPECT_EQ(enter->getParent(), busy);
    EXPECT_FALSE(enter->hasSrcPort());
}

TEST_F(BoxElimination, TearingPortsMovesOnlyTransitionsButDoesSoEverywhere) {
    // `apply` stops at a subchart, while tearing ports goes into it.
    State const subchart = add<AtomicSubchart>(top, u"subchart");
    Box const box = add<Box>(subchart, u"box");
    Junction const junction = addJunction(box);
    Transition const third = addDefaultTransition(subchart, 3);
    Transition const second = addDefaultTransition(box, 2);
    Transition const first = addDefaultTransition(add<Box>(box, u"nested"), 1);
    std::vector<Transition> const unsorted{addDefaultTransition(idle, 2), addDefaultTransition(idle, 1)};

    elimination.tearPortsFromBoxes();

    EXPECT_THAT(subchart->getDefaultTransitions(), ElementsAre(first, second, third));
    // Only the port's list is sorted. The container's own list keeps the order of arrival: first
    // its own transition, then that of the box, then that of the nested box.
    EXPECT_THAT(subchart->getTransitions(), ElementsAre(third, second, first));
    // Unlike `apply`, this also sorts the default transitions of a state that has no box.
    EXPECT_THAT(idle->getDefaultTransitions(), ElementsAre(unsorted[1], unsorted[0]));
    EXPECT_EQ(junction->getParent(), box);
    EXPECT_EQ(box->getParent(), subchart);
    EXPECT_EQ(chart->getObjectMap()[box->getPkid()], box);
}

TEST_F(BoxElimination, AProxyThatTheSearchWouldEnterIsRefusedBeforeAnythingChanges) {
    // This box has nothing to do with the proxies. It shows that the whole search comes first,
    // since otherwise it could be dissolved before a proxy is met.
    State const boxed = add(add<Box>(busy, u"box"), u"boxed");
    std::pair<char const*, std::function<void(Container const&)>> const cases[] = {
        {"box", [&](Container const& holder) { addProxy<Box>(holder->getContainersMutable()); }},
        {"box in a box",
         [&](Container const& holder) {
             addProxy<AtomicBox>(add<Box>(holder, u"box")->getContainersMutable());
         }},
        {"exclusive state",
         [&](Container const& holder) { addProxy<ExclusiveState>(holder->getContainersMutable()); }},
        {"parallel state",
         [&](Container const& holder) { addProxy<ParallelState>(holder->getContainersMutable()); }},
        {"function",
         [&](Container const& holder) { addProxy<TruthTableFunction>(holder->getContainersMutable()); }},
    };
    for (auto const& [name, addProxyTo] : cases) {
        SCOPED_TRACE(name);
        State const holder = add<ParallelState>(top, u"holder");
        addProxyTo(holder);
        std::string const before = ModelState({model}).text;

        EXPECT_REFUSED(elimination.apply(), CannotModifyProxy);

        EXPECT_EQ(ModelState({model}).text, before);
        // Takes the holder and its proxy out again, so that the next case is refused for its own
        // proxy and not for this one.
        holder->setParent({});
    }
    // Without the proxies, the box that was there all along goes.
    elimination.apply();
    EXPECT_EQ(boxed->getParent(), busy);
}

TEST_F(BoxElimination, AProxyThatABoxHoldsIsRefusedWhenItIsToMove) {
    std::pair<char const*, std::function<void(Box const&)>> const cases[] = {
        {"junction", [&](Box const& box) { addProxy<Junction>(box->getJunctionsMutable()); }},
        {"symbol", [&](Box const& box) { addProxy<Event>(box->getSymbolsMutable()); }},
        {"transition", [&](Box const& box) { addProxy<Transition>(box->getTransitionsMutable()); }},
        {"default transition",
         [&](Box const& box) {
             // This proxy stands only among the transitions of the entry port and not among those
             // that the box owns, so it is met when sources are changed, not when lists are moved.
             addProxy<Transition>(box->getDefaultEntryPort()->getOutTransitionsMutable());
         }},
    };
    for (auto const& [name, addProxyTo] : cases) {
        SCOPED_TRACE(name);
        Box const box = add<Box>(busy, u"box");
        addProxyTo(box);

        EXPECT_REFUSED(elimination.apply(), CannotModifyProxy);

        // The refusal comes while contents are being moved, so only the box's place is checked
        // here, not that the whole model is unchanged.
        EXPECT_EQ(box->getParent(), busy);
        box->setParent({});
    }
}

TEST_F(BoxElimination, TearingPortsRefusesAProxyForAnyContainerOrForAPortToSort) {
    std::pair<char const*, std::function<void(Container const&)>> const cases[] = {
        {"box", [&](Container const& holder) { addProxy<Box>(holder->getContainersMutable()); }},
        {"block-diagram state",
         [&](Container const& holder) { addProxy<CorvaneState>(holder->getContainersMutable()); }},
        {"default entry port",
         [&](Container const& holder) {
             // The real port has to go first, so that the proxy is the only entry port from which
             // the default transitions could be read for sorting.
             holder->getEntryPortsMutable().clear();
             addProxy<ContainerEntryPort>(holder->getEntryPortsMutable());
         }},
    };
    for (auto const& [name, addProxyTo] : cases) {
        SCOPED_TRACE(name);
        State const holder = add<AtomicSubchart>(top, u"holder");
        addProxyTo(holder);

        EXPECT_REFUSED(elimination.tearPortsFromBoxes(), CannotModifyProxy);

        holder->setParent({});
    }
    // With the holders gone nothing is refused, so the refusals above came from the proxies.
    EXPECT_NO_THROW(elimination.tearPortsFromBoxes());
}

TEST_F(BoxElimination, AProxyForAnOwnerIsRefusedBeforeAnyTransitionLosesItsSource) {
    Box const box = add<Box>(top, u"box");
    Transition const enter = addDefaultTransition(box, 1);

    EXPECT_REFUSED(elimination.moveBoxElementsToContainers({{box, danglingProxy<ExclusiveState>()}}),
                   CannotModifyProxy);
    // Taking the transition off the box's port before looking at the owner would leave it without
    // a source when the refusal comes.
    EXPECT_EQ(enter->getSrcContainer(), box);
}

TEST_F(BoxElimination, AChartWithoutATopStateIsLeftAlone) {
    add<Box>(top, u"box");
    chart->setTopVirtualState({});
    // Listening starts after the top state is taken away, as that change would otherwise be in the
    // log.
    auto const log = listen();

    elimination.apply();
    elimination.tearPortsFromBoxes();

    EXPECT_THAT(log->take(), IsEmpty());
}

} // namespace
} // namespace vq_test
