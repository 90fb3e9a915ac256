/*
 * Checks what an ordered list does with proxies, which take up positions there. A read of a
 * position may put the element in place of its proxy without a notice, provided that the class,
 * the model and the opposite end allow it. A unique list gives an element one place, and every
 * proxy that stands for it counts towards that, so tables of routes bring elements and proxies in
 * by different calls and expect the same list. The later tests add undo and redo and a linked
 * model that goes away, after which each proxy must still be found where it stands.
 */
#include "CollectionFixture.hpp"

#include <random>

namespace vq_test {
namespace {

// The inherited constructors let ArrivingInAList, derived from this class, give its model a name.
class SequenceProxy : public CollectionFixture {
protected:
    using CollectionFixture::CollectionFixture;

    // Nothing in the model has this UUID until a test creates an element with it.
    ExclusiveState proxy = danglingProxy<ExclusiveState>();
};

TEST_F(SequenceProxy, KeepsItsPositionUntilAReadFindsItsElement) {
    children.insert(children.begin() + 1, proxy);
    EXPECT_THAT(children, ElementsAre(idle, proxy, busy));
    // Iterating over the list yields the unresolved proxy in its place, while getAllValues leaves
    // it out.
    EXPECT_THAT(children.getAllValues(), ElementsAre(idle, busy));
    // A proxy does not count as contained, even when the question is about that very proxy.
    EXPECT_FALSE(children.contains(proxy));

    // Creating the element does not touch the list; only the read by index below swaps the proxy
    // for it.
    State const late = createTargetOf(proxy);
    EXPECT_THAT(stored(children), ElementsAre(idle, proxy, busy));
    EXPECT_THAT(noticesOf([&] { EXPECT_EQ(children[1], late); }), IsEmpty());
    EXPECT_THAT(stored(children), ElementsAre(idle, late, busy));
    // Although the read sends no notice, it sets the other end as well.
    EXPECT_EQ(late->getParent(), top);
}

TEST_F(SequenceProxy, IsResolvedByWhatReadsItsPositionAndByNothingElse) {
    ElementSequence<State> list(chart.get(), true, plain, nullptr);
    auto& generic = dynamic_cast<GenericSequenceInterface&>(*list.getGenericInterface());
    // Each operation meets a list that holds nothing but a proxy for idle, and resolves tells
    // whether idle itself stands there afterwards. Calling remove resolves it although busy is not
    // in the list. By contrast contains, genericIndexOf and basicRemove are asked about idle
    // itself and neither find it nor resolve its proxy.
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
        // An earlier operation may have resolved the entry, so each one gets a new list with the
        // unresolved proxy.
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
    // The children of a state must belong to its own model, so the proxy is refused on arrival;
    // the plain list below takes it.
    EXPECT_REFUSED(children.add(forForeigner), CannotCreateCrossModelAssociation);

    ElementSequence<State> list(chart.get(), true, plain, nullptr);
    list.add(forForeigner);
    // The target lies in another model, so this leaves the proxy, and only resolveAll goes there
    // for it.
    list.resolveLocal();
    EXPECT_THAT(stored(list), ElementsAre(forForeigner));
    list.resolveAll();
    EXPECT_THAT(stored(list), ElementsAre(foreigner));
}

TEST_F(SequenceProxy, NeverResolvesToAnElementOfAnotherClass) {
    children.add(proxy);
    // It shares the UUID of the proxy but not the class, so reads and the query pass it over, and
    // an explicit replacement throws.
    Junction const impostor = Junction::create(model, proxy->getUuid());
    EXPECT_THAT(children, ElementsAre(idle, busy, proxy));
    EXPECT_FALSE(children.basicContainsProxyTo(impostor));
    EXPECT_REFUSED(children.replaceProxy(impostor, 2), CannotAddIncompatibleTypes);
}

TEST_F(SequenceProxy, NeverGivesAChildASecondPlaceOrClosesACycle) {
    State const root = freeState(u"root");
    State const forRoot = proxyFor(root);
    State const forIdle = proxyFor(idle);
    // Resolving this one would make root its own child, so reading the list has to leave the proxy
    // where it is.
    root->getContainersMutable().add(forRoot);
    // The parent of idle is top, so resolving this proxy would give idle a place in a second list.
    root->getContainersMutable().add(forIdle);
    // Here idle is a member already, so its proxy adds nothing.
    children.add(forIdle);
    EXPECT_THAT(root->getContainers(), ElementsAre(forRoot, forIdle));
    EXPECT_THAT(children, ElementsAre(idle, busy));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, OfATransitionResolvesOnlyOnceThatNamesThePort) {
    InPort const port = idle->getDefaultInPort();
    Transition const forStart = proxyFor(start);
    // The transition start still ends at busy, so reading the list of this port does not resolve
    // its proxy.
    port->getInTransitionsMutable().add(forStart);
    EXPECT_THAT(port->getInTransitions(), ElementsAre(forStart));

    // The transition names its new port through a proxy only, so both ends are unresolved now.
    start->setDstPort(proxyFor(port));
    ElementSequence<Transition> copy(nullptr, true, arrivals, arrivals->getOpposite());
    // Copying takes the proxy as it stands. The copy has no owner, and its proxy remains even
    // after the list of the port has been resolved.
    copy.copyContents(port->getInTransitions());
    // This read resolves the entry, and start then holds the port itself instead of the proxy that
    // it was given.
    EXPECT_THAT(port->getInTransitions(), ElementsAre(start));
    EXPECT_THAT(storedIn(start, arrivals->getOpposite()), ElementsAre(port));
    EXPECT_THAT(copy, ElementsAre(forStart));
}

TEST_F(SequenceProxy, IsReplacedWithUpkeepButNoNoticeOfTheList) {
    auto& inner = busy->getContainersMutable();
    inner.add(proxy);
    // The state top contains busy, so it cannot become a child of busy.
    EXPECT_REFUSED(inner.replaceProxy(top, 0), CircularContainment);
    // The new element need not be the one that the proxy stands for: idle has another UUID. It
    // moves here from top, which sends notices for its parent and for the list it leaves, but none
    // for the list it enters.
    EXPECT_THAT(noticesOf([&] { inner.replaceProxy(idle, 0); }),
                ElementsAre("modify ExclusiveState idle.parent", "modify ExclusiveState top.containers"));
    EXPECT_THAT(stored(inner), ElementsAre(idle));

    // Index 0 holds idle by now, and only a proxy can be replaced this way.
    EXPECT_REFUSED(inner.replaceProxy(freeState(u"fresh"), 0), InvalidValue);
    inner.add(proxy);
    // The proxy at 1 may not become idle, which stands at 0.
    EXPECT_REFUSED(inner.replaceProxy(idle, 1), CannotAddSecondObject);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, StandsOnceInAUniqueListWhicheverWayItComesAgain) {
    InPort const port = busy->getDefaultInPort();
    // In this test the name means the list of transitions into the port and hides the property
    // that other tests call arrivals.
    auto& arrivals = port->getInTransitionsMutable();
    auto& generic = dynamic_cast<GenericSequenceInterface&>(*arrivals.getGenericInterface());
    Transition const absent = danglingProxy<Transition>();
    // A different object with the same id, so a comparison by object alone would let it in as a
    // second entry.
    Transition const alike = cast<Transition>(model->createProxy(*absent->getProxyId()));
    // Each operation brings the proxy to a list where it stands at index 1. Those that ask for
    // index 0 must not move it, and those that name index 1 must not refuse it.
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
            // The first proxy object has to be the one that stays, even when its double was handed
            // in.
            EXPECT_THAT(stored(arrivals), ElementsAre(start, absent));
        }
    }

    Transition const another =
        cast<Transition>(model->createProxy({u"ir.Transition", u"00000000-0000-0000-0000-0000000000ff"}));
    arrivals.add(another);
    for (Transition const& again : {absent, alike}) {
        // Index 0 holds start and index 2 an unrelated proxy; neither may be overwritten by a
        // proxy that already stands at 1.
        EXPECT_REFUSED(arrivals.referenceAt(0) = again, CannotAddSecondObject);
        EXPECT_REFUSED(generic.genericReplace(again, 2), CannotAddSecondObject);
        EXPECT_REFUSED(arrivals.replaceProxy(again, 2), CannotAddSecondObject);
    }
    EXPECT_THAT(stored(arrivals), ElementsAre(start, absent, another));
    // The refused assignment at index 0 must not have detached start from the port.
    EXPECT_EQ(start->getDstPort(), port);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

/// An element or a proxy that comes to a unique list by one route or another.
struct Arrival {
    char const* name;
    std::function<void(ModelElement const& element)> route;
};

/// The two kinds of unique list, in a model named "main": the children of `top`, and the transitions into a
/// port of `busy`, which may come from a linked model.
class ArrivingInAList : public SequenceProxy {
protected:
    // The name is needed because some of the proxy ids below spell out the model that they point
    // into.
    ArrivingInAList() : SequenceProxy(u"main") {}

    // Transitions belong to the list of the port and everything else to the children. The cast
    // gives both branches of the conditional a common type, as the two sequence types differ.
    ReferenceCollection& listOf(ModelElement const& element) {
        return isTransition(element) ? static_cast<ReferenceCollection&>(arrivals) : children;
    }

    GenericSequenceInterface& genericOf(ModelElement const& element) {
        return dynamic_cast<GenericSequenceInterface&>(*listOf(element).getGenericInterface());
    }

    // Goes through the typed add of the sequence and not through genericAdd, since both routes
    // have to give the same list.
    void addTyped(ModelElement const& element) {
        if (isTransition(element))
            arrivals.add(cast<Transition>(element));
        else
            children.add(cast<Container>(element));
    }

    static bool isTransition(ModelElement const& element) {
        return element->isInstanceOf(Transition::metaClass());
    }

    // Kept as a member so that the linked model stays there for the whole test. The members after
    // it build on one another, so their order matters.
    Model const linked = Model::createBeside(model, u"linked");
    State const away = ExclusiveState::create(linked, {});
    Transition const far = away->createIntoTransitions(Transition::Builder().setLabel(u"far"), {});
    InPort const port = busy->getDefaultInPort();
    ElementSequence<Transition>& arrivals = port->getInTransitionsMutable();
};

TEST_F(ArrivingInAList, AnElementTakesThePlaceOfItsFirstProxyByEveryRouteAndTheOthersGo) {
    // Where the first proxy for the element stands.
    auto const proxyPlace = [&](ModelElement const& e) {
        auto const now = stored(listOf(e));
        return static_cast<std::size_t>(
            std::ranges::find_if(now, [](ModelElement const& each) { return each->isProxy(); }) -
            now.begin());
    };
    // The insert routes ask for index 0, but the element has to land where its first proxy stands,
    // and the iterator returned has to say so.
    Arrival const routes[] = {
        {"add", [&](ModelElement const& e) { listOf(e).genericAdd(e); }},
        {"typed add", [&](ModelElement const& e) { addTyped(e); }},
        {"insert",
         [&](ModelElement const& e) {
             // Has to be read before the insert, which puts the element in place of the proxy.
             auto const place = static_cast<std::ptrdiff_t>(proxyPlace(e));
             if (isTransition(e))
                 EXPECT_EQ(arrivals.insert(arrivals.begin(), cast<Transition>(e)) - arrivals.begin(), place);
             else
                 EXPECT_EQ(children.insert(children.begin(), cast<Container>(e)) - children.begin(), place);
         }},
        {"genericInsert", [&](ModelElement const& e) { genericOf(e).genericInsert(e, 0); }},
        {"genericEnsureAt", [&](ModelElement const& e) { genericOf(e).genericEnsureAt(e, proxyPlace(e)); }},
        {"the other end",
         [&](ModelElement const& e) {
             // The list itself is not called on this route; setting the port or the parent has to
             // update it from the other side.
             if (isTransition(e))
                 cast<Transition>(e)->setDstPort(port);
             else
                 cast<Container>(e)->setParent(top);
         }},
    };
    // The proxies of one holder differ in the class they name, ir.Box or ir.AtomicBox, or in
    // whether they name the model. The list keeps them as separate entries until the element
    // arrives and replaces them all.
    struct Holder {
        char const* name;
        /// An element that the list does not hold, and not its end, with the UUID given.
        std::function<ModelElement(boost::uuids::uuid const&)> make;
        /// Of the proxies that stand for it, without their UUID: the first is placed before the others.
        std::vector<ProxyId> ids;
    } const holders[] = {
        {"an atomic box",
         [&](boost::uuids::uuid const& uuid) { return ModelElement(AtomicBox::create(model, uuid)); },
         {{u"ir.Box", u""}, {u"ir.AtomicBox", u""}}},
        {"a transition",
         [&](boost::uuids::uuid const& uuid) {
             // It ends at idle, so it is not in the list of the port of busy until a route brings
             // it there.
             return ModelElement(top->createIntoTransitions(Transition::Builder()
                                                                .setSrcPort(busy->getDefaultOutPort())
                                                                .setDstPort(idle->getDefaultInPort()),
                                                            uuid));
         },
         {{u"ir.Transition", u"", std::u16string(u"main")}, {u"ir.Transition", u""}}},
        {"a transition of a linked model",
         [&](boost::uuids::uuid const& uuid) {
             return ModelElement(away->createIntoTransitions(Transition::Builder().setLabel(u"far"), uuid));
         },
         {{u"ir.Transition", u"", std::u16string(u"linked")}}},
    };
    // Each round gets a UUID of its own from this, so that nothing left from an earlier round can
    // match. Three holders and six routes make 18 rounds.
    std::uint8_t count = 0;
    for (Holder const& holder : holders) {
        for (Arrival const& arrival : routes) {
            SCOPED_TRACE(std::string(holder.name) + ", by " + arrival.name);
            boost::uuids::uuid const uuid{{++count, 0x18}};
            std::vector<ModelElement> proxies;
            for (ProxyId id : holder.ids) {
                id.uuid = uuidToText(uuid);
                proxies.push_back(model->createProxy(id));
            }
            ReferenceCollection& list = listOf(proxies.front());
            std::vector<ModelElement> const held = stored(list);
            // The first proxy comes last, so that the index does not meet it first.
            for (std::size_t other = 1; other < proxies.size(); ++other)
                list.genericAdd(proxies[other]);
            // With idle and busy held, the index is 1 and the list becomes idle, first proxy,
            // busy, other proxy.
            genericOf(proxies.front()).genericInsert(proxies.front(), held.size() - 1);
            std::vector<ModelElement> const before = stored(list);
            ASSERT_EQ(before.size(), held.size() + proxies.size());

            model->setUndoLimit(10);
            ModelElement const element = holder.make(uuid);
            std::vector<ModelElement> expected = held;
            // This is the place of the first proxy, just before the last member: idle, box, busy
            // is expected, without the other proxy.
            expected.insert(expected.end() - 1, element);
            arrival.route(element);
            EXPECT_THAT(stored(list), testing::ElementsAreArray(expected));
            EXPECT_TRUE(list.getGenericInterface()->genericContains(element));
            EXPECT_THAT(findFaults(model), IsEmpty());
            // History puts the proxies back in one step, and takes the element away in the one before.
            ASSERT_TRUE(model->undo());
            EXPECT_THAT(stored(list), testing::ElementsAreArray(before));
            ASSERT_TRUE(model->undo());
            EXPECT_THAT(findFaults(model), IsEmpty());
            ASSERT_TRUE(model->redo());
            ASSERT_TRUE(model->redo());
            EXPECT_THAT(stored(list), testing::ElementsAreArray(expected));
            model->setUndoLimit(0);

            // Removing the element must not bring its proxies back: the list is again what it was
            // at the start of the round, ready for the next one.
            list.genericRemove(element);
            EXPECT_THAT(stored(list), testing::ElementsAreArray(held));
            element->destroy();
        }
    }
}

TEST_F(ArrivingInAList, AProxyForAnElementThatTheListHoldsCountsAsHeld) {
    // From here on the port has two arrivals, start and far, so the list covers an element of each
    // model.
    far->setDstPort(port);
    // Where the element that a proxy stands for is held.
    auto const placeOf = [&](ModelElement const& proxy) {
        // The list is searched for the element and not for the proxy, so the proxy has to be
        // resolved through its model first. A missing element would give -1, which the cast turns
        // into a huge index; the routes only pass proxies for members.
        return static_cast<unsigned long>(
            genericOf(proxy).genericIndexOf(proxy->model().resolveProxy(nullptr, proxy)));
    };
    Arrival const routes[] = {
        {"genericAdd", [&](ModelElement const& p) { genericOf(p).genericAdd(p); }},
        {"typed add", [&](ModelElement const& p) { addTyped(p); }},
        {"genericInsert", [&](ModelElement const& p) { genericOf(p).genericInsert(p, 0); }},
        {"genericEnsureAt", [&](ModelElement const& p) { genericOf(p).genericEnsureAt(p, placeOf(p)); }},
        {"assignment to its own place",
         [&](ModelElement const& p) { genericOf(p).genericReplace(p, placeOf(p)); }},
    };
    for (ModelElement const& held : {ModelElement(idle), ModelElement(start), ModelElement(far)}) {
        for (Arrival const& arrival : routes) {
            SCOPED_TRACE(describe(held) + ", by " + arrival.name);
            ModelElement const proxy = proxyFor(held);
            // Both lists are compared, so a proxy that went into the wrong one would show too.
            auto const before = stored(children);
            auto const arrived = stored(arrivals);
            arrival.route(proxy);
            EXPECT_EQ(stored(children), before);
            EXPECT_EQ(stored(arrivals), arrived);
        }
        // Elsewhere in the list it would be a second place.
        GenericSequenceInterface& generic = genericOf(held);
        // Any other index will do. Both lists have at least two members, so index 1 exists when
        // the element stands at 0.
        int const place = generic.genericIndexOf(held);
        EXPECT_REFUSED(generic.genericReplace(proxyFor(held), place == 0 ? 1 : 0), CannotAddSecondObject);
    }

    // And an element whose proxy stands elsewhere cannot be given a second place either.
    State const fresh = freeState(u"fresh");
    children.add(proxyFor(fresh));
    children.add(proxy);
    // The proxy for fresh stands at 2, so fresh may take neither the place of idle at 0 nor that
    // of the unrelated proxy at 3.
    EXPECT_REFUSED(children.referenceAt(0) = fresh, CannotAddSecondObject);
    EXPECT_REFUSED(children.replaceProxy(fresh, 3), CannotAddSecondObject);
    EXPECT_EQ(stored(children).size(), 4u);
    EXPECT_THAT(findFaults(model), IsEmpty());

    // Nor can it take the place of one of two proxies that stand for it, which would leave the other.
    boost::uuids::uuid const uuid{{0x18}};
    // These two go to 4 and 5. One names the class of the box and the other a more general one, so
    // the box that is created next answers to both.
    children.add(cast<Container>(model->createProxy({u"ir.AtomicBox", uuid})));
    children.add(cast<Container>(model->createProxy({u"ir.Box", uuid})));
    Box const box = AtomicBox::create(model, uuid);
    EXPECT_REFUSED(children.replaceProxy(box, 4), CannotAddSecondObject);
    EXPECT_REFUSED(children.replaceProxy(box, 5), CannotAddSecondObject);
    // Unlike a replacement, an add may tidy up: the box takes place 4 and the proxy at 5
    // disappears.
    children.add(box);
    // The wildcard covers the third place, where the proxy for fresh was put.
    EXPECT_THAT(stored(children), ElementsAre(idle, busy, testing::_, proxy, box));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(ArrivingInAList, BroughtToAnIndexGoesWhereThatIndexLayWhenTheCallCame) {
    // idle, a proxy for the box, busy, another proxy for it, late: every index from 0 to 5 may be asked for.
    model->setUndoLimit(10);
    State const late = add(top, u"late");
    boost::uuids::uuid const uuid{{0x21}};
    children.insert(children.begin() + 1, cast<Container>(model->createProxy({u"ir.Box", uuid})));
    // Index 3 lies between busy and late, so the two proxies are at 1 and 3 and late is at 4.
    children.insert(children.begin() + 3, cast<Container>(model->createProxy({u"ir.AtomicBox", uuid})));
    Box const box = AtomicBox::create(model, uuid);
    auto const asFound = stored(children);
    // The box arrives in the first proxy's place and the other goes, taking the members after it down with
    // it.
    std::vector<ModelElement> const broughtTo[] = {
        {box, idle, busy, late}, // the first place
        {idle, box, busy, late}, // the first proxy's
        {idle, busy, box, late}, // busy's, which it trades for the first proxy's
        {idle, late, busy, box}, // the other proxy's, where late stands now
        {idle, late, busy, box}, // late's
        {idle, late, busy, box}, // the end, which is the last place now
    };
    for (unsigned long index = 0; index < std::size(broughtTo); ++index) {
        SCOPED_TRACE("at " + std::to_string(index));
        // The index counts the five entries that the call finds, though only four are left
        // afterwards. For index 4, the box takes place 1, the second proxy goes, late slides from
        // 4 to 3, and the box trades with it: idle, late, busy, box.
        genericOf(box).genericEnsureAt(box, index);
        EXPECT_EQ(stored(children), broughtTo[index]);
        EXPECT_THAT(findFaults(model), IsEmpty());
        // One undo has to take back the whole call: the arrival, the loss of the second proxy and
        // the trade.
        ASSERT_TRUE(model->undo());
        EXPECT_EQ(stored(children), asFound);
        ASSERT_TRUE(model->redo());
        EXPECT_EQ(stored(children), broughtTo[index]);
        // Brings back both proxies, so that the next index is tried on the same five entries.
        ASSERT_TRUE(model->undo());
    }
    // Index 5 is the end of the list as found and is still accepted; 6 lies beyond it.
    EXPECT_REFUSED(genericOf(box).genericEnsureAt(box, 6), PositionOutOfRange);
    EXPECT_EQ(stored(children), asFound);
}

TEST_F(SequenceProxy, OfALinkedModelStandsOnceWhenItsElementGoesAndComesBack) {
    Model linked = Model::createBeside(model, u"linked");
    State const away = ExclusiveState::create(linked, {});
    Transition far = away->createIntoTransitions(Transition::Builder().setLabel(u"far"), {});
    auto const uuid = far->getUuid();
    InPort const port = busy->getDefaultInPort();
    auto& arrivals = port->getInTransitionsMutable();
    arrivals.add(proxyFor(far));
    // The transition replaces its own proxy, so the list holds start and far and not three
    // entries.
    far->setDstPort(port);
    ASSERT_EQ(stored(arrivals).size(), 2u);

    // Letting go of these handles makes the linked model go away. The list keeps its second entry,
    // which turns back into a proxy.
    far = {};
    linked = {};
    ASSERT_EQ(stored(arrivals).size(), 2u);
    EXPECT_TRUE(stored(arrivals).back()->isProxy());

    // A new model under the old name, with a transition that has the old UUID, has to match the
    // proxy that was left.
    linked = Model::createBeside(model, u"linked");
    far = ExclusiveState::create(linked, {})->createIntoTransitions(Transition::Builder(), uuid);
    far->setDstPort(port);
    EXPECT_THAT(stored(arrivals), ElementsAre(start, far));
    // No proxy may stay behind when the transition leaves, or the list would still have two
    // entries.
    far->setDstPort(nullptr);
    EXPECT_THAT(stored(arrivals), ElementsAre(start));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, FindsEachProxyWhereItStandsThroughEditsAndHistory) {
    model->setUndoLimit(1000);
    // The fixed seed makes a run repeatable with the same standard library, so a failing step can
    // be reached again.
    std::mt19937 random(7);
    // Both bounds are included, so a call with the size of the list may also choose its end.
    auto const anywhere = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count)(random);
    };
    auto const freshProxy = [&] {
        std::u16string text = u"00000000-0000-0000-0000-";
        // Writes the lowest hex digit first. The generator yields 32 bits, so the last four of the
        // twelve digits come out as 0; a value of 0x1a starts with a, then 1.
        for (std::uint64_t value = random(), digit = 0; digit < 12; ++digit, value /= 16)
            text += u"0123456789abcdef"[value % 16];
        return cast<ExclusiveState>(model->createProxy({u"ir.ExclusiveState", text}));
    };
    // Each proxy that the list stores is found where it stands, and inserting it again changes nothing.
    auto const checkEveryProxy = [&] {
        // A failing ASSERT leaves only this lambda, and the loop that calls it goes on.
        std::vector<ModelElement> const now = stored(children);
        for (std::size_t position = 0; position < now.size(); ++position) {
            if (now[position]->isProxy()) {
                // The insert asks for the front but must return the position where the proxy
                // stands. A record of positions that had not followed an edit would give a wrong
                // one or let in a duplicate.
                ASSERT_EQ(children.insert(children.begin(), cast<Container>(now[position])) -
                              children.begin(),
                          static_cast<std::ptrdiff_t>(position));
            }
        }
        ASSERT_EQ(stored(children), now);
    };
    for (int step = 0; step < 1500; ++step) {
        SCOPED_TRACE(step);
        // Of the six equally likely values two insert and one each erases, sorts, undoes and
        // redoes, so the list tends to grow.
        switch (anywhere(5)) {
        case 0:
        case 1:
            children.insert(children.begin() + static_cast<std::ptrdiff_t>(anywhere(children.size())),
                            freshProxy());
            break;
        case 2:
            // The size is unsigned, so subtracting 1 from an empty list would wrap around to a
            // huge bound.
            if (children.size() > 0)
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(anywhere(children.size() - 1)));
            break;
        case 3:
            // Sorting by UUID can move many proxies in one step, and undo has to move them back.
            children.sort([](Container const& left, Container const& right) {
                return left->getUuid() < right->getUuid();
            });
            break;
        case 4:
            // The result is not checked, because there may be nothing to undo at this step.
            model->undo();
            break;
        default:
            model->redo();
        }
        checkEveryProxy();
    }
    // Shows that the run really built up a long list, since checks on a nearly empty one would
    // prove little.
    EXPECT_GT(stored(children).size(), 100u);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(SequenceProxy, IsNoStepOfHistoryWhenItResolves) {
    State const fresh = freeState(u"fresh");
    model->setUndoLimit(10);
    children.add(proxyFor(fresh));
    // This read swaps the proxy for fresh and gives it a parent, which must not become a step of
    // its own.
    EXPECT_EQ(children.back(), fresh);

    // The one recorded step is the add. Undoing it has to remove the element that replaced the
    // proxy and clear its parent; the second undo then finds nothing.
    ASSERT_TRUE(model->undo());
    EXPECT_THAT(children, ElementsAre(idle, busy));
    EXPECT_FALSE(fresh->hasParent());
    EXPECT_FALSE(model->undo());
    ASSERT_TRUE(model->redo());
    EXPECT_THAT(children, ElementsAre(idle, busy, fresh));
}

} // namespace
} // namespace vq_test
