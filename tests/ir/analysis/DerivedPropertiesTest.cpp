/*
 * Checks the properties that are computed from other parts of the model rather than stored: a
 * chart's name and language, default ports, transition lists, the ends of transitions, and parent
 * and child states. Each test builds a small piece of chart on the fixture's `top`, `idle`, `busy`
 * and `start`, then compares the computed answers with the structure. Further tests read and write
 * the same properties by reflection, where those without a setter must refuse. Unresolved proxies
 * get a test of their own, since a computed value may depend on lists that a proxy cannot supply.
 */
#include <vq/base/Utf.hpp>

#include <map>
#include <support/AnalysisFixture.hpp>
#include <support/Refusal.hpp>

namespace vq_test {
namespace {

using DerivedProperties = AnalysisFixture;

TEST_F(DerivedProperties, AChartTakesItsNameAndLanguageFromItsTopState) {
    top->setActionLanguage(ActionLanguage::NUMBRA);
    auto const log = listen();
    chart->setName(u"pump");

    // The write goes through to the top state, so the notice names that state and the chart itself
    // announces nothing.
    EXPECT_THAT(log->take(), ElementsAre("modify ExclusiveState top.name", "commit"));
    EXPECT_EQ(chart->getName(), u"pump");
    EXPECT_EQ(chart->getActionLanguage(), ActionLanguage::NUMBRA);

    chart->setTopVirtualState({});
    // Without a top state the name reads as empty and the language falls back to C, although
    // NUMBRA was set before. Reading stays possible; only the write is refused.
    EXPECT_EQ(chart->getName(), u"");
    EXPECT_EQ(chart->getActionLanguage(), ActionLanguage::C);
    EXPECT_REFUSED(chart->setName(u"valve"), ChartWithoutTopState);
}

TEST_F(DerivedProperties, ReflectionReadsDerivedValuesAndWritesOnlyTheChartsName) {
    // The value comes from the name property of another class, and is still accepted and passed on
    // to the top state.
    chart->setPropertyValue(Chart::Meta::name(), idle->getPropertyValue(Container::Meta::name()));
    EXPECT_EQ(top->getName(), u"idle");

    struct Case {
        ModelElement element;
        meta::Property const& property;
        // The refusals expected from a reflective read and from a write, in the form that
        // `refusalOf` gives them.
        std::string read, write;
    };
    for (Case const& row : std::vector<Case>{
             {chart, Chart::Meta::lookupTable(), "no refusal",
              "CannotSetReadOnlyProperty(ir.Chart.lookupTable)"},
             {idle, Container::Meta::isTop(), "no refusal", "CannotSetReadOnlyProperty(ir.Container.isTop)"},
             {idle, State::Meta::parentState(), "no refusal",
              "CannotSetReadOnlyProperty(ir.State.parentState)"},
             {start, Transition::Meta::srcState(), "no refusal",
              "CannotSetReadOnlyProperty(ir.Transition.srcState)"},
             {idle, State::Meta::childStates(), "CannotReflectProperty(ir.State.childStates)",
              "CannotSetReadOnlyProperty(ir.State.childStates)"}}) {
        EXPECT_EQ(refusalOf([&] { row.element->getPropertyValue(row.property); }), row.read);
        // The empty value does not matter here: the refusal expected is the one for a read-only
        // property, not one about the value.
        EXPECT_EQ(refusalOf([&] { row.element->setPropertyValue(row.property, Value()); }), row.write);
    }
    EXPECT_EQ(idle->getPropertyValue(State::Meta::parentState()).getValue<State>(), top);
}

TEST_F(DerivedProperties, EachTransitionListReadsItsOwnPort) {
    // No during or exit port has been added yet, and the lists come back empty rather than
    // failing.
    EXPECT_THAT(busy->getDuringTransitions(), IsEmpty());
    EXPECT_THAT(busy->getExitTransitions(), IsEmpty());

    Junction const junction = addJunction(busy);
    OutPort const during = busy->createIntoDuringPort(ContainerDuringPort::Builder(), {});
    InPort const reentry = busy->createIntoReentryPort(ContainerReentryPort::Builder(), {});
    InPort const exit = busy->createIntoExitPorts(ContainerExitPort::Builder(), {});
    Transition const enter = connect(busy->getDefaultEntryPort(), junction->getInPort());
    Transition const leave = connect(junction->getOutPort(), exit);
    // This one leaves the during port and enters the reentry port of the same state, so it must
    // appear in both of those lists below.
    Transition const restart = connect(during, reentry);
    Transition const poll = connect(during, junction->getInPort());
    Transition const stop = connect(busy->getDefaultOutPort(), idle->getDefaultInPort());

    EXPECT_THAT(busy->getIncomingTransitions(), ElementsAre(start));
    EXPECT_THAT(busy->getDefaultTransitions(), ElementsAre(enter));
    EXPECT_THAT(busy->getDuringTransitions(), ElementsAre(restart, poll));
    EXPECT_THAT(busy->getReentryTransitions(), ElementsAre(restart));
    EXPECT_THAT(busy->getExitTransitions(), ElementsAre(leave));
    EXPECT_THAT(busy->getOutgoingTransitions(), ElementsAre(stop));
    // A junction has one port for each direction, so what comes from the entry port and from the
    // during port of `busy` arrives in the same list.
    EXPECT_THAT(junction->getIncomingTransitions(), ElementsAre(enter, poll));
    EXPECT_THAT(junction->getOutgoingTransitions(), ElementsAre(leave));
}

TEST_F(DerivedProperties, TheDefaultPortIsTheFirstWithoutALabel) {
    ContainerEntryPort const labelled = busy->getDefaultEntryPort();
    // A label alone disqualifies the port, and as it was the only entry port without one, `busy`
    // now has no default.
    labelled->setLabel(u"resume");
    EXPECT_FALSE(busy->hasDefaultEntryPort());
    ContainerEntryPort const first = busy->createIntoEntryPorts(ContainerEntryPort::Builder(), {});
    ContainerEntryPort const second = busy->createIntoEntryPorts(ContainerEntryPort::Builder(), {});

    // Both new ports are without a label, but only the first of them counts. A transition that
    // starts at a port follows the port's answer, even with no destination.
    for (ContainerEntryPort const& port : {labelled, first, second}) {
        EXPECT_EQ(port->isDefault(), port == first);
        EXPECT_EQ(connect(port, {})->getIsDefault(), port == first);
    }
    // Outside a container a port is no default, label or not, and the next one without a label
    // moves up.
    first->setParent({});
    EXPECT_FALSE(first->isDefault());
    EXPECT_TRUE(second->isDefault());
}

TEST_F(DerivedProperties, APortBelongsToAContainerOrToAJunction) {
    Junction const junction = addJunction(top);
    for (Port const& port :
         std::vector<Port>{idle->getDefaultInPort(), idle->getDefaultOutPort(), idle->getDefaultEntryPort(),
                           idle->createIntoExitPorts(ContainerExitPort::Builder(), {}),
                           idle->createIntoDuringPort(ContainerDuringPort::Builder(), {}),
                           idle->createIntoReentryPort(ContainerReentryPort::Builder(), {}),
                           junction->getInPort(), junction->getOutPort()}) {
        SCOPED_TRACE(describe(port));
        // The cast gives null if the owner is of the other kind, so for each port one of these two
        // lines expects the owner and the other expects null.
        EXPECT_EQ(port->getParentContainer(), cast<Container>(port->container()));
        EXPECT_EQ(port->getParentJunction(), cast<Junction>(port->container()));
        EXPECT_TRUE(port->isDefault());
    }
}

TEST_F(DerivedProperties, ATransitionsEndsAreWhatOwnsItsPorts) {
    Box const box = add<Box>(top, u"box");
    Junction const junction = addJunction(top);
    // The order is source container, source state, source junction, destination state, destination
    // junction. There is no entry for a destination container.
    auto const endsOf = [](Transition const& transition) {
        return std::vector<Object>{transition->getSrcContainer(), transition->getSrcState(),
                                   transition->getSrcJunction(), transition->getDstState(),
                                   transition->getDstJunction()};
    };
    Object const none;

    // A state is also a container, so `idle` fills the first two places.
    EXPECT_THAT(endsOf(start), ElementsAre(idle, idle, none, busy, none));
    // A box is a container but not a state: as a source it fills only the first place, and as a
    // destination, further below, it leaves no trace.
    EXPECT_THAT(endsOf(connect(box->getDefaultEntryPort(), junction->getInPort())),
                ElementsAre(box, none, none, none, junction));
    EXPECT_THAT(endsOf(connect(junction->getOutPort(), box->getDefaultInPort())),
                ElementsAre(none, none, junction, none, none));
    EXPECT_THAT(endsOf(connect({}, {})), testing::Each(none));
    // `start` leaves from an ordinary out port of `idle`, and the other transition has no source
    // at all; neither begins at a default entry port.
    EXPECT_FALSE(start->getIsDefault());
    EXPECT_FALSE(connect({}, {})->getIsDefault());
}

TEST_F(DerivedProperties, ChildStatesAreSeenThroughBoxesButNotThroughFunctions) {
    Box const box = add<Box>(top, u"box");
    State const boxed = add<ParallelState>(box, u"boxed");
    State const twiceBoxed = add(add<AtomicBox>(box, u"inner"), u"twiceBoxed");
    State const inFunction = add(add<GraphicalFunction>(top, u"function"), u"inFunction");
    State const last = add(top, u"last");
    State const grandchild = add(last, u"grandchild");

    // The states in a box stand where the box does, ahead of `last`. The state in the function is
    // left out, and so is the grandchild, since the search does not go on below a state.
    EXPECT_THAT(top->getChildStates(), ElementsAre(idle, busy, boxed, twiceBoxed, last));
    EXPECT_TRUE(box->getHasChildState());
    EXPECT_FALSE(idle->getHasChildState());

    EXPECT_EQ(twiceBoxed->getParentState(), top);
    // The two directions differ here: the state in the function names `top` as its parent,
    // although `top` does not list it as a child.
    EXPECT_EQ(inFunction->getParentState(), top);
    EXPECT_EQ(grandchild->getParentState(), last);
    EXPECT_TRUE(top->getIsTop());
    EXPECT_FALSE(box->getIsTop());

    // With the box cut loose there is no state left above it, so the climb from the inner state
    // ends without a parent.
    box->setParent({});
    EXPECT_FALSE(twiceBoxed->hasParentState());
}

TEST_F(DerivedProperties, AReadThroughTheListsOfAnUnresolvedProxyIsRefused) {
    State const proxy = danglingProxy<ExclusiveState>();
    addProxy<Box>(busy->getContainersMutable());
    // The existing entry ports have to go first, so that the proxy is the only port the default
    // can be looked for in.
    idle->getEntryPortsMutable().clear();
    addProxy<ContainerEntryPort>(idle->getEntryPortsMutable());
    Junction const junction = addJunction(top);
    JunctionOutPort const proxyPort = danglingProxy<JunctionOutPort>();
    junction->setOutPort(proxyPort);

    // The calls are only stored here and run in the loop below, where the name tells which of them
    // failed.
    struct Case {
        char const* name;
        std::function<void()> read;
    } const cases[] = {
        {"getDefaultInPort", [&] { proxy->getDefaultInPort(); }},
        {"getDefaultOutPort", [&] { proxy->getDefaultOutPort(); }},
        {"getDefaultEntryPort", [&] { proxy->getDefaultEntryPort(); }},
        {"getDefaultExitPort", [&] { proxy->getDefaultExitPort(); }},
        {"hasDefaultInPort", [&] { proxy->hasDefaultInPort(); }},
        {"hasDefaultOutPort", [&] { proxy->hasDefaultOutPort(); }},
        {"hasDefaultEntryPort", [&] { proxy->hasDefaultEntryPort(); }},
        {"hasDefaultExitPort", [&] { proxy->hasDefaultExitPort(); }},
        {"getOutgoingTransitions", [&] { proxy->getOutgoingTransitions(); }},
        {"getIncomingTransitions", [&] { proxy->getIncomingTransitions(); }},
        {"getDefaultTransitions", [&] { proxy->getDefaultTransitions(); }},
        {"getExitTransitions", [&] { proxy->getExitTransitions(); }},
        {"getHasChildState", [&] { proxy->getHasChildState(); }},
        {"getChildStates", [&] { proxy->getChildStates(); }},
        {"Container.hasChildState", [&] { proxy->getPropertyValue(Container::Meta::hasChildState()); }},
        {"Container.defaultInPort", [&] { proxy->getPropertyValue(Container::Meta::defaultInPort()); }},
        {"Container.defaultOutPort", [&] { proxy->getPropertyValue(Container::Meta::defaultOutPort()); }},
        {"Container.defaultEntryPort", [&] { proxy->getPropertyValue(Container::Meta::defaultEntryPort()); }},
        {"Container.defaultExitPort", [&] { proxy->getPropertyValue(Container::Meta::defaultExitPort()); }},
        {"getHasChildState through a proxy box", [&] { busy->getHasChildState(); }},
        {"getChildStates through a proxy box", [&] { busy->getChildStates(); }},
        {"getDefaultTransitions from a proxy port", [&] { idle->getDefaultTransitions(); }},
        {"a junction's getOutgoingTransitions", [&] { junction->getOutgoingTransitions(); }},
        {"getOuterTransitionsOf a proxy port", [&] { getOuterTransitionsOf(proxyPort); }},
    };
    // These are all reads, yet the refusal is the one for modifying a proxy. The rows about
    // `busy`, `idle` and the junction show that one proxy met on the way is enough, even if the
    // element asked is resolved.
    for (Case const& each : cases)
        EXPECT_EQ(refusalOf(each.read), "CannotModifyProxy()") << each.name;

    // These read a single port, which a proxy does not hold.
    EXPECT_THAT(proxy->getDuringTransitions(), IsEmpty());
    EXPECT_THAT(proxy->getReentryTransitions(), IsEmpty());
}

TEST_F(DerivedProperties, RefuseAReflectiveWriteUnlessTheyHaveASetter) {
    // One element for each class that owns a derived or read-only property. A class missing here
    // makes `at` throw below, so a new one needs its entry.
    std::map<std::u16string, ModelElement> const owners{
        {u"Chart", chart}, {u"Object", idle},      {u"Container", idle},
        {u"State", idle},  {u"Transition", start}, {u"Junction", addJunction(top)}};
    VQ::MetaPackageVq_ir const& package = *VQ::MetaPackageVq_ir::getInstance();
    std::vector<std::string> readOnly;
    // Walking the package by number finds new properties without a change here, and fixes the
    // order of the list expected at the end.
    for (std::size_t number = 0; number < package.getMemberCount(); ++number) {
        // The cast gives null for a member that is not a property, such as a class.
        meta::Property const property = cast<meta::Property>(package.getMember(number));
        if (!property || !(property->getIsDerived() || property->getIsReadOnly()))
            continue;
        std::string const name = ux::i18n::ustring_to_utf8(property->getQualifiedName());
        ModelElement const& owner = owners.at(property->getOwningType()->getName());
        // Writing back what was just read means that an accepted write changes nothing for the
        // properties that follow. If the read itself is refused, the write is not reached and the
        // refusal is that of the read.
        std::string const refusal = refusalOf([&] {
            Value const value = owner->getPropertyValue(property);
            owner->setPropertyValue(property, value);
        });
        if (refusal == "CannotSetReadOnlyProperty(" + name + ')') {
            readOnly.push_back(name);
        } else if (property->isSingleValued()) {
            // Only single values must be writable here. A collection may be refused for another
            // reason, as `ir.State.childStates` is when it is read, and then it is in neither
            // group.
            EXPECT_EQ(refusal, "no refusal") << name;
        }
    }

    // The name of the chart is missing on purpose: it is derived but has a setter. A property that
    // gains or loses its setter has to be moved in or out of this list.
    EXPECT_THAT(readOnly,
                ElementsAre("ir.Chart.actionLanguage", "ir.Chart.lookupTable", "ir.Container.isTop",
                            "ir.Container.data", "ir.Container.events", "ir.Container.messages",
                            "ir.Container.hasChildState", "ir.Container.defaultInPort",
                            "ir.Container.defaultOutPort", "ir.Container.defaultExitPort",
                            "ir.Container.defaultEntryPort", "ir.Object.pkid", "ir.State.parentState",
                            "ir.Transition.dstState", "ir.Transition.dstJunction",
                            "ir.Transition.srcJunction", "ir.Transition.srcState",
                            "ir.Transition.srcContainer", "ir.Transition.isDefault"));
}

} // namespace
} // namespace vq_test
