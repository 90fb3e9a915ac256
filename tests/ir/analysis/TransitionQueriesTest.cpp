/*
 * Checks the questions asked about transitions: where one starts and ends, which ones leave an
 * object, which are default transitions and in what order, and whether one crosses the border of a
 * function. The answers come from the ports at both ends and from the container that owns the
 * transition, so the tests build these apart: `connect` joins two ports, and `connectIn` names the
 * owner as well. Results about sources and destinations in the first test explain the odd cases of
 * the last.
 */
#include <support/AnalysisFixture.hpp>

namespace vq_test {
namespace {

using TransitionQueries = AnalysisFixture;

TEST_F(TransitionQueries, ABoxCanBeASourceButNoDestinationAndADefaultTransitionHasNoSource) {
    Box const box = add<Box>(top, u"box");
    Junction const junction = addJunction(top);
    struct Case {
        Transition transition;
        Object source, destination;
    };
    // A default transition leaves an entry port, which stands for no source object. A box is
    // reported as a source but comes back as null when it is the destination, and a transition
    // without ports has neither end.
    for (auto const& [transition, source, destination] : std::vector<Case>{
             {start, idle, busy},
             {connect(box->getDefaultOutPort(), junction->getInPort(), u"from box"), box, junction},
             {connect(junction->getOutPort(), box->getDefaultInPort(), u"to box"), junction, {}},
             {connect(top->getDefaultEntryPort(), idle->getDefaultInPort(), u"default"), {}, idle},
             {connect({}, {}, u"loose"), {}, {}}}) {
        EXPECT_EQ(getTransitionSource(transition), source) << transition;
        EXPECT_EQ(getTransitionDestination(transition), destination) << transition;
    }
}

TEST_F(TransitionQueries, InnerTransitionsLeaveTheDuringPortAndOuterOnesAnyOtherWayOut) {
    Junction const junction = addJunction(idle);
    OutPort const during = idle->createIntoDuringPort(ContainerDuringPort::Builder(), {});
    Transition const poll = connect(during, junction->getInPort());
    Transition const onward = connect(junction->getOutPort(), busy->getDefaultInPort());

    EXPECT_THAT(getInnerTransitionsOf(idle), ElementsAre(poll));
    EXPECT_THAT(getOuterTransitionsOf(idle), ElementsAre(start));
    // Asked of the during port itself, the query lists what leaves that port, although the same
    // transition counts as an inner one for the state.
    EXPECT_THAT(getOuterTransitionsOf(during), ElementsAre(poll));
    EXPECT_THAT(getOuterTransitionsOf(junction), ElementsAre(onward));

    EXPECT_THAT(getInnerTransitionsOf(junction), IsEmpty());
    EXPECT_THAT(getOuterTransitionsOf(busy->getDefaultInPort()), IsEmpty());
}

TEST_F(TransitionQueries, DefaultTransitionsIncludeThoseOfBoxesInExecutionOrder) {
    Box const box = add<Box>(busy, u"box");
    // The order is compared unsigned: as a signed number 0x80000000 would be negative and put this
    // transition first instead of last.
    Transition const last = addDefaultTransition(busy, 0x8000'0000);
    Transition const first = addDefaultTransition(busy, 1);
    Transition const third = addDefaultTransition(box, 3);
    Transition const second = addDefaultTransition(add<AtomicBox>(box, u"nested"), 2);
    // This one belongs to a state of its own and must stay out of the result, where its order of 0
    // would bring it to the front.
    addDefaultTransition(add(busy, u"child"), 0);

    EXPECT_THAT(getDefaultTransitionsOf(busy), ElementsAre(first, second, third, last));
    // A box gives up its default transitions to the container around it, so asking the box itself
    // yields nothing. The stored property differs from the query as well: it holds only what
    // `busy` has itself, in the order of adding.
    EXPECT_THAT(getDefaultTransitionsOf(box), IsEmpty());
    EXPECT_THAT(busy->getDefaultTransitions(), ElementsAre(last, first));
}

TEST_F(TransitionQueries, ATransitionCrossesTheBorderOfAFunctionThatDoesNotOwnIt) {
    Function const function = add<TruthTableFunction>(top, u"function");
    Box const box = add<Box>(function, u"box");
    // The step lies two levels below the function, so a check that looked only at the direct
    // parent would miss the border.
    State const step = add(box, u"step");
    Junction const junction = addJunction(function);
    OutPort const fromOutside = idle->getDefaultOutPort();
    InPort const toOutside = idle->getDefaultInPort();
    struct Case {
        char const* story;
        Transition transition;
        bool crossesInto, crossesOutOf;
    };
    // Ownership decides first: "owned inside" belongs to a box of the function and crosses
    // nothing. The transitions owned by `top` cross when one end resolves to an object inside the
    // function. The last two touch the function and yet cross nothing, because a box is no
    // destination and an entry port gives no source.
    for (auto const& [story, transition, crossesInto, crossesOutOf] : std::vector<Case>{
             {"outside", start, false, false},
             {"in", connectIn(top, fromOutside, step->getDefaultInPort()), true, false},
             {"out", connectIn(top, junction->getOutPort(), toOutside), false, true},
             {"owned inside", connectIn(box, step->getDefaultOutPort(), junction->getInPort()), false, false},
             {"to a box", connectIn(top, fromOutside, box->getDefaultInPort()), false, false},
             {"default", connectIn(top, box->getDefaultEntryPort(), toOutside), false, false}}) {
        EXPECT_EQ(doesTransitionCrossIntoGraphicalFunction(transition), crossesInto) << story;
        EXPECT_EQ(doesTransitionCrossOutOfGraphicalFunction(transition), crossesOutOf) << story;
    }
}

} // namespace
} // namespace vq_test
