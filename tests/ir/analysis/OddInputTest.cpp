/*
 * Feeds the analysis queries with objects they can do little with: null handles, destroyed or
 * unowned elements, unresolved proxies and elements whose model is gone. The helpers of the
 * fixture class build such strays for a list of kinds, and the first tests run the queries over
 * them. Two more tests put proxies inside a healthy chart and nest containers a thousand deep. The
 * rule throughout is that a query answers with null, zero or an empty list, or refuses with
 * `CannotModifyProxy` where it has to read a property of a proxy.
 */
#include <support/AnalysisFixture.hpp>
#include <support/Refusal.hpp>

namespace vq_test {
namespace {

class OddInput : public AnalysisFixture {
protected:
    /// A null handle, and a `Kind` each that is destroyed, unowned, a proxy, and of a model that is gone.
    template <class Kind>
    std::vector<Kind> strays() {
        Kind const destroyed = Kind::create(model, {});
        destroyed->destroy();
        // The last element's model is a temporary that ends with this statement, so the handle
        // outlives it.
        return {Kind(), destroyed, Kind::create(model, {}), danglingProxy<Kind>(),
                Kind::create(Model::create(), {})};
    }

    template <class... Kinds>
    std::vector<Object> straysOf() {
        // Each kind adds five strays, all seen as plain `Object` handles. A null handle stays in
        // the list as a null `Object`, so the loops over it must not dereference without a check.
        std::vector<Object> objects;
        (std::ranges::copy(strays<Kinds>(), std::back_inserter(objects)), ...);
        return objects;
    }
};

TEST_F(OddInput, AStrayObjectHasNothingAboveIt) {
    for (Object const& object :
         straysOf<Transition, Junction, Data, ContainerEntryPort, ContainerInPort, JunctionOutPort>()) {
        SCOPED_TRACE(describe(object));
        EXPECT_FALSE(getRelevantContainer(object));
        EXPECT_FALSE(getActualParentOf(object));
        EXPECT_THAT(getActualAncestorsOf(object, top), IsEmpty());
        EXPECT_EQ(getHierDepthOf(object, top), 0u);
        EXPECT_FALSE(getLowestCommonAncestor(object, idle));
        EXPECT_FALSE(getLowestCommonAncestor(idle, object));
    }
}

TEST_F(OddInput, AStrayContainerIsAtMostAnEmptyRoot) {
    for (Object const& object : straysOf<ExclusiveState, Box, GraphicalFunction>()) {
        SCOPED_TRACE(describe(object));
        Container const container = cast<Container>(object);
        // A container that is not null counts as the root of its own small tree, whatever else is
        // wrong with it. So the list of ancestors and the list of boxes hold just the container
        // itself, and only the null handle gives empty lists.
        std::size_t const roots = container ? 1 : 0;
        EXPECT_EQ(getActualAncestorsOf(container, top).size(), roots);
        EXPECT_EQ(getSelfAndAllDirectBoxes(container).size(), roots);
        // The stray comes back as the common ancestor although `idle` does not lie below it. A
        // caller can't take a result here as proof that both objects share a tree.
        EXPECT_EQ(getLowestCommonAncestor(container, idle), container ? container : Container());
        EXPECT_EQ(getHierDepthOf(container, top), 0u);
        EXPECT_EQ(getActualDepthOf(container), 0u);
        EXPECT_FALSE(hasAtleastOneSubstate(container));
        EXPECT_EQ(hasAtLeastTwoSubstates(container), 0u);
        EXPECT_THAT(getSubjunctionsOf(container), IsEmpty());
        State const state = cast<State>(container);
        // Leaf states are searched through a property that a proxy refuses to give. Boxes and
        // functions are no states, so the cast makes them null, and null has no leaves.
        if (state && state->isProxy())
            EXPECT_REFUSED(getLeafStatesOf(state), CannotModifyProxy);
        else
            EXPECT_THAT(getLeafStatesOf(state), IsEmpty());
    }
}

TEST_F(OddInput, AStrayHasNoTransitionsNoEndsAndNoSymbols) {
    for (Object const& object : straysOf<ExclusiveState, Junction, ContainerOutPort, Transition>()) {
        SCOPED_TRACE(describe(object));
        bool const isProxy = object && object->isProxy();
        // Gives the text that `refusalOf` is expected to return, so that one comparison covers
        // both outcomes. The check inside the lambda runs to its end only when nothing is refused.
        auto const refusalIf = [](bool refused) { return refused ? "CannotModifyProxy()" : "no refusal"; };
        EXPECT_THAT(getInnerTransitionsOf(object), IsEmpty());
        // Only containers and out ports have something to read here, so only their proxies are
        // refused. A proxy of a junction or transition yields an empty list. For default
        // transitions the same holds of containers alone, and a port's proxy is then answered too.
        EXPECT_EQ(refusalOf([&] { EXPECT_THAT(getOuterTransitionsOf(object), IsEmpty()); }),
                  refusalIf(isProxy && (cast<Container>(object) || cast<OutPort>(object))));
        EXPECT_EQ(refusalOf([&] { EXPECT_THAT(getDefaultTransitionsOf(object), IsEmpty()); }),
                  refusalIf(isProxy && cast<Container>(object)));
        EXPECT_FALSE(lookupSymbol(object, u"x"));
    }
    for (Transition const& transition : strays<Transition>()) {
        EXPECT_FALSE(getTransitionSource(transition));
        EXPECT_FALSE(getTransitionDestination(transition));
        EXPECT_FALSE(doesTransitionCrossIntoGraphicalFunction(transition));
        EXPECT_FALSE(doesTransitionCrossOutOfGraphicalFunction(transition));
    }
    // The answer rests on the kind of function alone, so even a destroyed function or a proxy
    // gives true, and only the null handle gives false.
    for (Function const function : strays<NumbraFunction>())
        EXPECT_EQ(isOrlBased(function), static_cast<bool>(function));
}

TEST_F(OddInput, AWalkPassesOverUnresolvedProxiesThatADerivedPropertyRefuses) {
    Box const box = addProxy<Box>(busy->getContainersMutable());
    addProxy<ExclusiveState>(busy->getContainersMutable());
    State const last = add(busy, u"last");
    Symbol const symbol = declare(last, u"x");
    // With its own ports cleared, `last` has nothing but the proxy as an out port, so a query for
    // its outer transitions can't avoid it.
    last->getOutPortsMutable().clear();
    addProxy<ContainerOutPort>(last->getOutPortsMutable());
    start->setDstPort(danglingProxy<ContainerInPort>());

    EXPECT_REFUSED(getLeafStatesOf(top), CannotModifyProxy);
    // The unresolved box is listed like any other, because the walk finds no contents in it and
    // goes on. The same holds for the count of substates below, where an unresolved state counts
    // without being read.
    EXPECT_THAT(getSelfAndAllDirectBoxes(busy), ElementsAre(busy, box));
    EXPECT_EQ(hasAtLeastTwoSubstates(busy), 2u);
    EXPECT_THAT(getSubjunctionsOf(busy), IsEmpty());
    EXPECT_REFUSED(getDefaultTransitionsOf(busy), CannotModifyProxy);
    EXPECT_REFUSED(getOuterTransitionsOf(last), CannotModifyProxy);
    // The destination is null rather than a refusal, although the port that `start` leads to is a
    // proxy.
    EXPECT_FALSE(getTransitionDestination(start));
    EXPECT_EQ(lookupSymbol(last, u"x"), symbol);
}

TEST_F(OddInput, AThousandNestedStatesAndBoxesFitOnTheStack) {
    Symbol const symbol = declare(top, u"x");
    Container state = idle;
    Container box = busy;
    // Builds two chains, a thousand states below `idle` and a thousand boxes below `busy`, so that
    // a walk that descends through either needs a thousand levels.
    for (int level = 0; level < 1000; ++level) {
        state = add(state, u"state");
        box = add<Box>(box, u"box");
    }
    State const boxed = add(box, u"boxed");
    Junction const junction = addJunction(box);
    Transition const enter = addDefaultTransition(box, 1);

    EXPECT_THAT(getLeafStatesOf(top), ElementsAre(state, boxed));
    EXPECT_TRUE(hasAtleastOneSubstate(busy));
    EXPECT_THAT(getSubjunctionsOf(busy), ElementsAre(junction));
    EXPECT_THAT(getDefaultTransitionsOf(busy), ElementsAre(enter));
    EXPECT_EQ(lookupSymbol(state, u"x"), symbol);

    xform::SortContainers(chart).apply();
    // Tearing moves the transition out of the innermost box through all thousand levels to `busy`,
    // while the boxes stay. Only the full elimination after it lifts `boxed` and leaves `busy`
    // without boxes.
    xform::EliminateBoxes(chart).tearPortsFromBoxes();
    EXPECT_EQ(enter->getParent(), busy);
    xform::EliminateBoxes(chart).apply();
    EXPECT_THAT(busy->getContainers(), ElementsAre(boxed));
}

} // namespace
} // namespace vq_test
