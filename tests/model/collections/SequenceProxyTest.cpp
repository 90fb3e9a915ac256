#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

class SequenceProxy : public CollectionFixture {
protected:
    ExclusiveState proxy = danglingProxy<ExclusiveState>();
};

TEST_F(SequenceProxy, KeepsItsPositionUntilAReadFindsItsElement) {
    children.insert(children.begin() + 1, proxy);
    EXPECT_THAT(children, ElementsAre(idle, proxy, busy));
    EXPECT_THAT(children.getAllValues(), ElementsAre(idle, busy));
    EXPECT_FALSE(children.contains(proxy));

    State const late = createTargetOf(proxy);
    EXPECT_THAT(stored(children), ElementsAre(idle, proxy, busy));
    EXPECT_THAT(noticesOf([&] { EXPECT_EQ(children[1], late); }), IsEmpty());
    EXPECT_THAT(stored(children), ElementsAre(idle, late, busy));
    EXPECT_EQ(late->getParent(), top);
}

TEST_F(SequenceProxy, IsResolvedByWhatReadsItsPositionAndByNothingElse) {
    ElementSequence<State> list(chart.get(), true, plain, nullptr);
    auto& generic = dynamic_cast<GenericSequenceInterface&>(*list.getGenericInterface());
    struct Case {
        char const* name;
        bool resolves;
        std::function<void()> operation;
    } const cases[] = {
        {"resolveAll", true, [&] { list.resolveAll(); }},
        {"resolveLocal", true, [&] { list.resolveLocal(); }},
        {"getAllValues", true, [&] { list.getAllValues(); }},
        {"genericAt", true, [&] { generic.genericAt(0); }},
        {"remove", true, [&] { list.remove(busy); }},
        {"assignment", true, [&] { list.referenceAt(0) = idle; }},
        {"basicContainsProxyTo", true, [&] { EXPECT_TRUE(list.basicContainsProxyTo(idle)); }},
        {"basicContainsProxyTo another", false, [&] { EXPECT_FALSE(list.basicContainsProxyTo(busy)); }},
        {"contains", false, [&] { EXPECT_FALSE(list.contains(idle)); }},
        {"genericIndexOf", false, [&] { EXPECT_EQ(generic.genericIndexOf(idle), -1); }},
        {"genericSize", false, [&] { EXPECT_EQ(generic.genericSize(), 1u); }},
        {"basicRemove", false, [&] { list.basicRemove(idle); }},
    };
    State const forIdle = proxyFor(idle);
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        list.clear();
        list.add(forIdle);
        EXPECT_THAT(noticesOf(each.operation), IsEmpty());
        EXPECT_THAT(stored(list), ElementsAre(each.resolves ? idle : forIdle));
    }
}

TEST_F(SequenceProxy, IntoAnotherModelIsLeftOutByLocalResolution) {
    Model const other = Model::createBeside(model, u"other");
    State const foreigner = ExclusiveState::create(other, {});
    State const forForeigner = proxyFor(foreigner);
    EXPECT_REFUSED(children.add(forForeigner), CannotCreateCrossModelAssociation);

    ElementSequence<State> list(chart.get(), true, plain, nullptr);
    list.add(forForeigner);
    list.resolveLocal();
    EXPECT_THAT(stored(list), ElementsAre(forForeigner));
    list.resolveAll();
    EXPECT_THAT(stored(list), ElementsAre(foreigner));
}

TEST_F(SequenceProxy, NeverResolvesToAnElementOfAnotherClass) {
    children.add(proxy);
    Junction const impostor = Junction::create(model, proxy->getUuid());
    EXPECT_THAT(children, ElementsAre(idle, busy, proxy));
    EXPECT_FALSE(children.basicContainsProxyTo(impostor));
    EXPECT_REFUSED(children.replaceProxy(impostor, 2), CannotAddIncompatibleTypes);
}

TEST_F(SequenceProxy, NeverGivesAChildASecondPlaceOrClosesACycle) {
    State const root = freeState(u"root");
    State const forRoot = proxyFor(root);
    State const forIdle = proxyFor(idle);
    root->getContainersMutable().add(forRoot);
    root->getContainersMutable().add(forIdle);
    children.add(forIdle);
    EXPECT_THAT(root->getContainers(), ElementsAre(forRoot, forIdle));
    EXPECT_THAT(children, ElementsAre(idle, busy, forIdle));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, OfATransitionResolvesOnlyOnceThatNamesThePort) {
    InPort const port = idle->getDefaultInPort();
    Transition const forStart = proxyFor(start);
    port->getInTransitionsMutable().add(forStart);
    EXPECT_THAT(port->getInTransitions(), ElementsAre(forStart));

    start->setDstPort(proxyFor(port));
    ElementSequence<Transition> copy(nullptr, true, arrivals, arrivals->getOpposite());
    copy.copyContents(port->getInTransitions());
    EXPECT_THAT(port->getInTransitions(), ElementsAre(start));
    EXPECT_THAT(storedIn(start, arrivals->getOpposite()), ElementsAre(port));
    EXPECT_THAT(copy, ElementsAre(forStart));
}

TEST_F(SequenceProxy, IsReplacedWithUpkeepButNoNoticeOfTheList) {
    auto& inner = busy->getContainersMutable();
    inner.add(proxy);
    EXPECT_REFUSED(inner.replaceProxy(top, 0), CircularContainment);
    EXPECT_THAT(noticesOf([&] { inner.replaceProxy(idle, 0); }),
                ElementsAre("modify ExclusiveState idle.parent", "modify ExclusiveState top.containers"));
    EXPECT_THAT(stored(inner), ElementsAre(idle));

    EXPECT_REFUSED(inner.replaceProxy(freeState(u"fresh"), 0), InvalidValue);
    inner.add(proxy);
    EXPECT_REFUSED(inner.replaceProxy(idle, 1), CannotAddSecondObject);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, StandsOnceInAUniqueListWhicheverWayItComesAgain) {
    InPort const port = busy->getDefaultInPort();
    auto& arrivals = port->getInTransitionsMutable();
    auto& generic = dynamic_cast<GenericSequenceInterface&>(*arrivals.getGenericInterface());
    Transition const absent = danglingProxy<Transition>();
    Transition const alike = cast<Transition>(model->createProxy(*absent->getProxyId()));
    struct Case {
        char const* name;
        std::function<void(Transition const&)> operation;
    } const cases[] = {
        {"add", [&](Transition const& again) { arrivals.add(again); }},
        {"insert", [&](Transition const& again) { arrivals.insert(arrivals.begin(), again); }},
        {"genericAdd", [&](Transition const& again) { generic.genericAdd(again); }},
        {"genericInsert", [&](Transition const& again) { generic.genericInsert(again, 0); }},
        {"genericEnsureAt", [&](Transition const& again) { generic.genericEnsureAt(again, 1); }},
        {"assignment to its own place", [&](Transition const& again) { arrivals.referenceAt(1) = again; }},
    };
    for (Case const& each : cases) {
        for (Transition const& again : {absent, alike}) {
            SCOPED_TRACE(std::string(each.name) + (again == absent ? ", the same proxy" : ", another proxy"));
            arrivals.clear();
            arrivals.add(start);
            arrivals.add(absent);
            each.operation(again);
            EXPECT_THAT(stored(arrivals), ElementsAre(start, absent));
        }
    }

    Transition const another =
        cast<Transition>(model->createProxy({u"ir.Transition", u"00000000-0000-0000-0000-0000000000ff"}));
    arrivals.add(another);
    for (Transition const& again : {absent, alike}) {
        EXPECT_REFUSED(arrivals.referenceAt(0) = again, CannotAddSecondObject);
        EXPECT_REFUSED(generic.genericReplace(again, 2), CannotAddSecondObject);
        EXPECT_REFUSED(arrivals.replaceProxy(again, 2), CannotAddSecondObject);
    }
    EXPECT_THAT(stored(arrivals), ElementsAre(start, absent, another));
    EXPECT_EQ(start->getDstPort(), port);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, IsNoStepOfHistoryWhenItResolves) {
    State const fresh = freeState(u"fresh");
    model->setUndoLimit(10);
    children.add(proxyFor(fresh));
    EXPECT_EQ(children.back(), fresh);

    ASSERT_TRUE(model->undo());
    EXPECT_THAT(children, ElementsAre(idle, busy));
    EXPECT_FALSE(fresh->hasParent());
    EXPECT_FALSE(model->undo());
    ASSERT_TRUE(model->redo());
    EXPECT_THAT(children, ElementsAre(idle, busy, fresh));
}

} // namespace
} // namespace vq_test
