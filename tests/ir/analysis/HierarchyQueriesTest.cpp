/*
 * Pins the queries that climb or descend the containment tree, and above all where they treat
 * boxes, functions and states differently. Boxes count as levels of the hierarchy, but queries for
 * the actual parent, ancestors or depth look through them to the states. The tests share a chain
 * of `top`, `busy`, `box` and `inner`, and several cut it at the box to see what happens at a root
 * without a state.
 */
#include <support/AnalysisFixture.hpp>

namespace vq_test {
namespace {

/// `inner` lies in `box`, which lies in `busy`.
class HierarchyQueries : public AnalysisFixture {
protected:
    // The order matters: `inner` is created in `box`, so `box` has to be initialised first.
    Box box = add<Box>(busy, u"box");
    State inner = add(box, u"inner");
};

TEST_F(HierarchyQueries, WhatABoxHoldsBelongsToItButHasTheStateAroundAsActualParent) {
    Junction const junction = addJunction(box);
    for (Object const& object : std::vector<Object>{box, junction, junction->getInPort(), declare(box, u"x"),
                                                    box->getDefaultOutPort(), connectIn(box, {}, {})}) {
        SCOPED_TRACE(describe(object));
        // The ports of the junction also answer with the box, not with the junction that owns
        // them.
        EXPECT_EQ(getRelevantContainer(object), box);
        EXPECT_EQ(getActualParentOf(object), busy);
    }
    EXPECT_EQ(getActualParentOf(add(add<AtomicBox>(box, u"nested"), u"deep")), busy);
    EXPECT_EQ(getActualParentOf(inner->getDefaultInPort()), inner);
}

TEST_F(HierarchyQueries, ARootIsItsOwnActualParentButARootBoxIsNoOneElses) {
    box->setParent({});

    EXPECT_EQ(getActualParentOf(top), top);
    EXPECT_EQ(getActualParentOf(box), box);
    // A root box answers with itself, but what lies in it gets null, because no state is found
    // above.
    EXPECT_TRUE(getActualParentOf(inner).isNull());
}

TEST_F(HierarchyQueries, ActualAncestorsEndBeforeTheStop) {
    // The climb passes `box`, `busy` and `top`; the box is skipped and the stop is left out.
    EXPECT_THAT(getActualAncestorsOf(inner, top), ElementsAre(busy));
    EXPECT_THAT(getActualAncestorsOf(inner, busy), IsEmpty());
    EXPECT_THAT(getActualAncestorsOf(addJunction(inner), top), ElementsAre(inner, busy));
}

TEST_F(HierarchyQueries, ActualAncestorsEndWithTheRootIfTheStopIsNeverMet) {
    // None of these can end the climb: `idle` is not on the way, `box` is skipped as a box,
    // `inner` is the start itself and the last is null.
    for (Container const& stop : std::vector<Container>{idle, box, inner, {}})
        EXPECT_THAT(getActualAncestorsOf(inner, stop), ElementsAre(busy, top)) << stop;

    box->setParent({});
    EXPECT_THAT(getActualAncestorsOf(add(inner, u"leaf"), top), ElementsAre(inner));
}

TEST_F(HierarchyQueries, HierarchicalDepthCountsEveryLevel) {
    // The steps are `box`, `busy` and `top`, so unlike the actual depth this counts the box.
    EXPECT_EQ(getHierDepthOf(inner, top), 3u);
    EXPECT_EQ(getHierDepthOf(inner, busy), 2u);
    EXPECT_EQ(getHierDepthOf(inner, inner), 0u);
    // A stop that is not on the way gives the depth up to the root.
    EXPECT_EQ(getHierDepthOf(inner, idle), 3u);
    EXPECT_EQ(getHierDepthOf(connectIn(inner, {}, {}), top), 4u);
    EXPECT_EQ(getHierDepthOf(start, top), 1u);
}

TEST_F(HierarchyQueries, ActualDepthCountsOnlyStates) {
    Function const function = add<GraphicalFunction>(inner, u"function");

    EXPECT_EQ(getActualDepthOf(top), 0u);
    // The box has the depth of `busy`, the state around it.
    EXPECT_EQ(getActualDepthOf(box), 1u);
    EXPECT_EQ(getActualDepthOf(inner), 2u);
    // A function gives 0 wherever it lies, while a state in it still counts the states above:
    // `inner`, `busy` and `top` make 3.
    EXPECT_EQ(getActualDepthOf(function), 0u);
    EXPECT_EQ(getActualDepthOf(add(function, u"step")), 3u);
}

TEST_F(HierarchyQueries, TheLowestCommonAncestorIsTheSameFromEitherSide) {
    struct Case {
        Object first, second;
        Container ancestor;
    };
    for (auto const& [first, second, ancestor] : std::vector<Case>{{idle, busy, top},
                                                                   {idle, inner, top},
                                                                   {busy, inner, busy},
                                                                   {inner, inner, inner},
                                                                   {inner, add(box, u"sibling"), box},
                                                                   {inner, addJunction(inner), inner},
                                                                   {start, inner->getDefaultInPort(), top}}) {
        EXPECT_EQ(getLowestCommonAncestor(first, second), ancestor) << first << ", " << second;
        EXPECT_EQ(getLowestCommonAncestor(second, first), ancestor) << second << ", " << first;
    }
}

TEST_F(HierarchyQueries, ATreeOutsideAnyChartIsMeasuredFromItsOwnRoot) {
    State const root = ExclusiveState::create(model, {});
    Container const left = root->createIntoContainers(ExclusiveState::Builder(), {});
    Container const right = root->createIntoContainers(ExclusiveState::Builder(), {});

    EXPECT_EQ(getActualDepthOf(left), 1u);
    EXPECT_EQ(getLowestCommonAncestor(left, right), root);
    // The two trees share nothing, so the answer is the root of the first argument's tree, and
    // here the order of the arguments does matter.
    EXPECT_EQ(getLowestCommonAncestor(left, inner), root);
    EXPECT_EQ(getLowestCommonAncestor(inner, left), top);
}

TEST_F(HierarchyQueries, SubstatesAreCountedThroughBoxesAndNoFurtherThanTwo) {
    Box const first = add<Box>(idle, u"first");
    add(add<GraphicalFunction>(idle, u"function"), u"step");
    EXPECT_FALSE(hasAtleastOneSubstate(idle));
    // The result is a number from 0 to 2, not a yes or no, so 1 must not be taken for success.
    EXPECT_EQ(hasAtLeastTwoSubstates(idle), 0u);

    Box const second = add<AtomicBox>(idle, u"second");
    // Only `one` counts: the search looks into the box but not into the state found there.
    add(add(second, u"one"), u"grandchild");
    EXPECT_TRUE(hasAtleastOneSubstate(idle));
    EXPECT_EQ(hasAtLeastTwoSubstates(idle), 1u);

    add(first, u"two");
    EXPECT_EQ(hasAtLeastTwoSubstates(idle), 2u);
    add(second, u"three");
    EXPECT_EQ(hasAtLeastTwoSubstates(idle), 2u);
    EXPECT_TRUE(hasAtleastOneSubstate(idle));
}

TEST_F(HierarchyQueries, BoxesAreListedFromTheOutsideInAndJunctionsFromTheInsideOut) {
    Box const nested = add<AtomicBox>(box, u"nested");
    Box const last = add<Box>(busy, u"last");
    // This junction must stay out of the result, as the state `inner` lies between it and `busy`.
    addJunction(add<Box>(inner, u"behindAState"));
    Junction const own = addJunction(busy);
    Junction const inLast = addJunction(last);
    Junction const inBox = addJunction(box);
    Junction const inNested = addJunction(nested);

    EXPECT_THAT(getSelfAndAllDirectBoxes(busy), ElementsAre(busy, box, nested, last));
    // The junctions of a box come after those of the boxes in it, and the container's own come
    // last.
    EXPECT_THAT(getSubjunctionsOf(busy), ElementsAre(inNested, inBox, inLast, own));
}

TEST_F(HierarchyQueries, OnlyExclusiveStatesAreEnteredInTheSearchForLeaves) {
    State const parallel = add<ParallelState>(busy, u"parallel");
    State const subchart = add<AtomicSubchart>(top, u"subchart");
    State const diagram = add<CorvaneState>(top, u"diagram");
    for (Container const& closed :
         std::vector<Container>{parallel, subchart, diagram, add<GraphicalFunction>(idle, u"function")})
        add(closed, u"hidden");

    // A closed container is itself a leaf and its hidden state does not appear. `idle` remains a
    // leaf despite the function in it.
    EXPECT_THAT(getLeafStatesOf(top), ElementsAre(idle, inner, parallel, subchart, diagram));
    // The container asked about is not part of its own answer, even if it has no states to enter.
    EXPECT_THAT(getLeafStatesOf(parallel), IsEmpty());
    EXPECT_THAT(getLeafStatesOf(inner), IsEmpty());
}

} // namespace
} // namespace vq_test
