/*
 * Checks what becomes of references whose target is absent, or is named only by an id, when a
 * chart is written as JSON and read into another model. A test changes the chart in `model`,
 * writes it, loads the text into `other`, and finds the counterpart of an original element there
 * with `twinOf`. Some tests then create the absent element and expect its proxy to give way to it.
 * Others use `basicAdd`, which accepts duplicates that a unique list should not hold, to obtain
 * texts of the kind an older writer could leave.
 */
#include "JSONFixture.hpp"

namespace vq_test {
namespace {

using testing::HasSubstr;
using testing::Not;

class JSONProxy : public JSONFixture {};

TEST_F(JSONProxy, ATransitionIntoALinkedModelResolvesWhenThatIsLoadedAgain) {
    Model library = Model::createBeside(model, u"library");
    State shared = ExclusiveState::create(library, {});
    InPort const port = shared->createIntoInPorts(ContainerInPort::Builder(), {});
    start->setDstPort(port);
    std::string const libraryText = write(shared);
    std::string const whileLinked = write(chart);

    // Dropping this handle ends the library although `shared` and `port` are still held, and the
    // transition is left with a proxy. The chart's text must stay the same, so a target in a
    // linked model is written alike whether or not that model is loaded.
    library = {};
    ASSERT_TRUE(start->getDstPort()->isProxy());
    EXPECT_EQ(write(chart), whileLinked);

    Chart const copy = reload(chart);
    Transition const transition = twinOf(start);
    EXPECT_TRUE(transition->getDstPort()->getProxyId() ==
                ProxyId(u"ir.ContainerInPort", port->getUuid(), std::u16string(u"library")));

    // The new model needs the name that the proxy's id carries, and the state has to come from
    // `libraryText` so that its port has the old uuid. Nothing here tells the transition to
    // resolve; asking it for its target is enough.
    library = Model::createBeside(other, u"library");
    shared = cast<State>(io::JSONParser().parse(libraryText, library));
    EXPECT_EQ(transition->getDstState(), shared);
    EXPECT_THAT(shared->getIncomingTransitions(), ElementsAre(transition));
    EXPECT_EQ(write(copy), whileLinked);
    EXPECT_EQ(write(shared), libraryText);
}

TEST_F(JSONProxy, APartOfAChartLoadsWithoutItsContainerAndRefersToTheRestByProxy) {
    // The state is the root of this text, so its chart and the transition at its port lie outside
    // and can only be named by id.
    State const copy = reload(idle);

    EXPECT_TRUE(copy->isTopLevel());
    EXPECT_TRUE(copy->getChart()->getProxyId() == chart->getPersistentProxyId(false));
    EXPECT_TRUE(copy->getDefaultOutPort()->getOutTransitions().at(0)->getProxyId() ==
                start->getPersistentProxyId(false));

    // The same uuid is all that the proxy needs to resolve, even though the chart is created after
    // the state that refers to it.
    Chart const home = Chart::create(other, chart->getUuid());
    EXPECT_EQ(copy->getChart(), home);
}

TEST_F(JSONProxy, AMapListsWhatIsOutsideInAnOrderThatNeedsNoKeys) {
    std::vector<State> strays;
    // These states have no parent, so the chart's text does not contain them as elements and its
    // map can only name them by proxy.
    for (int count = 0; count < 20; ++count)
        strays.push_back(add({}, u"stray"));
    chart->getObjectMapMutable().insert(danglingProxy<Box>());
    State const last = add(top, u"last");

    Chart const copy = reload(chart);

    EXPECT_EQ(copy->getObjectMap().size(), 4U);
    EXPECT_EQ(copy->getObjectMap()[last->getPkid()], twinOf(last));
    // `size()` leaves proxies out: its 4 entries, the 20 strays and the dangling box make 25.
    EXPECT_EQ(copy->getObjectMap().getAllValuesAndProxies().size(), 25U);
}

TEST_F(JSONProxy, ProxiesThatWantOneKeyAreWrittenAlikeInWhicheverOrderTheyCame) {
    Object const rivals[] = {idle->getDefaultInPort(), busy->getDefaultInPort()};
    auto const writeWith = [&](Object const& first, Object const& second) {
        // The text is returned before this transaction ends, and its end takes the insertions
        // back. The second call therefore starts from the same map as the first, and the order of
        // insertion is the one difference between them.
        Transaction const undone = model->beginTransaction(false);
        auto& objects = chart->getObjectMapMutable();
        objects.insert(proxyFor(first));
        objects.insert(proxyFor(second));
        return write(chart);
    };
    EXPECT_EQ(writeWith(rivals[0], rivals[1]), writeWith(rivals[1], rivals[0]));
}

TEST_F(JSONProxy, ContainmentsKeepTheirProxies) {
    // The proxy goes in front of the states, so a reader that resolved elements first and appended
    // proxies afterwards would fail the checks of index 0 and 1 below.
    top->getContainersMutable().insert(top->getContainers().begin(), danglingProxy<Box>());
    top->setDuringPort(danglingProxy<ContainerDuringPort>());
    top->getTagsMutable().insert(danglingProxy<tag::ObjectTag>());

    State const copy = reload(chart)->getTopVirtualState();

    EXPECT_TRUE(copy->getContainers().at(0)->isProxy());
    EXPECT_EQ(copy->getContainers().at(1), twinOf(idle));
    EXPECT_TRUE(copy->getDuringPort()->isProxy());
    EXPECT_EQ(copy->getTags().getAllValuesAndProxies().size(), 1U);
}

TEST_F(JSONProxy, AProxyThatAnOlderTextRepeatsInAUniqueListLoadsOnce) {
    auto& arrivals = busy->getDefaultInPort()->getInTransitionsMutable();
    Transition const absent = danglingProxy<Transition>();
    arrivals.basicAdd(absent);
    arrivals.basicAdd(model->createProxy(*absent->getProxyId()));

    std::string const text = write(chart);
    Chart const copy = cast<Chart>(io::JSONParser().parse(text, other));

    auto const loaded = twinOf(busy)->getDefaultInPort()->getInTransitions().getAllValuesAndProxies();
    // Three entries were written, `start` and the absent transition twice. Two remain, in the
    // order in which each first occurred.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], twinOf(start));
    EXPECT_TRUE(loaded[1]->getProxyId() == absent->getProxyId());
    EXPECT_THAT(findFaults(other), IsEmpty());
    // Counts the places where the uuid stands in a text. Its UTF-16 form can be narrowed unit by
    // unit because it is plain ASCII.
    auto const mentions = [uuid = uuidToText(absent->getUuid())](std::string const& written) {
        std::string const wanted(uuid.begin(), uuid.end());
        std::size_t count = 0;
        for (auto at = written.find(wanted); at != std::string::npos; at = written.find(wanted, at + 1))
            ++count;
        return count;
    };
    EXPECT_EQ(mentions(text), 2u);
    EXPECT_EQ(mentions(write(copy)), 1u);
}

TEST_F(JSONProxy, AnElementAndProxiesForItThatAnOlderTextPutsInOneUniqueListLoadOnce) {
    Box const fresh = add<AtomicBox>(top, u"fresh");
    // What an older writer could be given: a list that holds an element and, after it, proxies for it.
    std::vector<ProxyId> const startIds{*proxyFor(start)->getProxyId()};
    // Both ids stand for `fresh`: one gives its own class, the other the base class. Comparing ids
    // as a whole would take them for two elements.
    std::vector<ProxyId> const freshIds{{u"ir.AtomicBox", fresh->getUuid()}, {u"ir.Box", fresh->getUuid()}};
    for (ProxyId const& id : startIds)
        busy->getDefaultInPort()->getInTransitionsMutable().basicAdd(model->createProxy(id));
    for (ProxyId const& id : freshIds)
        top->getContainersMutable().basicAdd(model->createProxy(id));
    std::string const older = write(chart);

    // This has to match the writer's text character for character, because `without` searches for
    // it.
    auto const proxyText = [](ProxyId const& id) {
        return R"({"proxy":")" + ux::i18n::ustring_to_utf8(id.className) + R"(","uuid":")" +
               ux::i18n::ustring_to_utf8(id.uuid) + R"("})";
    };
    auto const without = [&](std::string text, std::vector<ProxyId> const& ids) {
        for (ProxyId const& id : ids) {
            // The comma goes together with the proxy, so `[a,P]` becomes `[a]`. This works only
            // for a proxy that follows another entry.
            std::string const piece = ',' + proxyText(id);
            std::size_t const at = text.find(piece);
            EXPECT_NE(at, std::string::npos) << piece;
            text.erase(at, piece.size());
        }
        return text;
    };
    // The same with the proxies right before their element, which `prefix` and `written` find.
    auto const putBefore = [&](std::string text, std::vector<ProxyId> const& ids, std::string const& prefix,
                               std::string const& written) {
        std::string pieces;
        for (ProxyId const& id : ids)
            pieces += proxyText(id) + ',';
        text = without(text, ids);
        // The insertion point lies after `prefix`, so `[a]` becomes `[P,a]`. The prefix picks the
        // right list when the element's text can also occur elsewhere.
        return text.insert(text.find(prefix + written) + prefix.size(), pieces);
    };
    std::string const startUuid = ux::i18n::ustring_to_utf8(uuidToText(start->getUuid()));
    std::string const freshUuid = ux::i18n::ustring_to_utf8(uuidToText(fresh->getUuid()));
    // The transition appears in the port's list as a bare uuid and needs the prefix. The box is
    // written in full where it is contained, so its class and uuid are enough to find it.
    std::string const reversed =
        putBefore(putBefore(older, startIds, R"("inTransitions":[)", '"' + startUuid + '"'), freshIds, "",
                  R"({"class":"ir.AtomicBox","uuid":")" + freshUuid);
    std::string const sound = without(without(older, startIds), freshIds);

    for (std::string const& text : {older, reversed}) {
        SCOPED_TRACE(text == older ? "each element first" : "the proxies first");
        // Each pass needs an empty model, since both texts bring in elements with the same uuids.
        other = Model::create();
        Chart const copy = cast<Chart>(io::JSONParser().parse(text, other));
        EXPECT_THAT(storedIn(twinOf(busy)->getDefaultInPort(), InPort::Meta::inTransitions()),
                    ElementsAre(twinOf(start)));
        EXPECT_THAT(storedIn(twinOf(top), Container::Meta::containers()),
                    ElementsAre(twinOf(idle), twinOf(busy), twinOf(fresh)));
        EXPECT_THAT(findFaults(other), IsEmpty());
        EXPECT_EQ(write(copy), sound);
    }
}

/// The chart, in a model named "main".
class JSONProxyInMain : public JSONFixture {
protected:
    // With this name, an id that gives the model as "main" and an id that gives no model mean the
    // same element.
    JSONProxyInMain() : JSONFixture(u"main") {}
};

TEST_F(JSONProxyInMain, ProxiesWithDifferentIdsGiveWayToTheOneElementThatTheyStandFor) {
    auto& arrivals = busy->getDefaultInPort()->getInTransitionsMutable();
    boost::uuids::uuid const late{{0x18, 1}};
    boost::uuids::uuid const box{{0x18, 2}};
    struct Case {
        char const* name;
        // A reference to the live list, so every look at it below sees its current content.
        ReferenceCollection& list;
        boost::uuids::uuid uuid;  ///< Of the element that comes.
        std::vector<ProxyId> ids; ///< Of the proxies that come first, while the element does not exist.
        std::function<void()> arrive;
    } const cases[] = {
        {"a transition that is set to the port",
         arrivals,
         late,
         {{u"ir.Transition", late}, {u"ir.Transition", late, std::u16string(u"main")}},
         [&] {
             top->createIntoTransitions(Transition::Builder().setLabel(u"late").setChart(chart), late)
                 ->setDstPort(busy->getDefaultInPort());
         }},
        {"a box that is created into the list",
         top->getContainersMutable(),
         box,
         {{u"ir.Box", box}, {u"ir.AtomicBox", box}},
         [&] { top->createIntoContainers(AtomicBox::Builder(), box); }},
    };
    model->setUndoLimit(10);
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        // Copied before the proxies are added, so the arriving element is all that is appended
        // later: `[start, P, P]` has to become `[start, late]`.
        std::vector<ModelElement> expected = each.list.getAllValuesAndProxies();
        for (ProxyId const& id : each.ids)
            each.list.genericAdd(model->createProxy(id));
        std::vector<ModelElement> const before = each.list.getAllValuesAndProxies();

        each.arrive();
        expected.push_back(model->findElement(each.uuid));
        EXPECT_THAT(each.list.getAllValuesAndProxies(), testing::ElementsAreArray(expected));
        EXPECT_THAT(findFaults(model), IsEmpty());
        // Undone until the element is gone, the list holds the proxies again.
        int steps = 0;
        // The steps are counted because an arrival can take several, as when a transition is
        // created and then connected. Stopping once the element is gone keeps the earlier
        // additions of the proxies from being undone too.
        for (; model->findElement(each.uuid); ++steps)
            ASSERT_TRUE(model->undo());
        EXPECT_THAT(each.list.getAllValuesAndProxies(), testing::ElementsAreArray(before));
        EXPECT_THAT(findFaults(model), IsEmpty());
        for (; steps > 0; --steps)
            ASSERT_TRUE(model->redo());
        EXPECT_THAT(each.list.getAllValuesAndProxies(), testing::ElementsAreArray(expected));

        // The next case loads the same chart again, so it gets a model that does not hold those
        // uuids yet.
        other = Model::create();
        reload(chart);
    }
}

TEST_F(JSONProxy, AProxyThatCanResolveIsWrittenAsItsElement) {
    // The object map comes before the state's container, and so before the proxy that brings the state in.
    State const late = add({}, u"late");
    late->setChart(proxyFor(chart));
    busy->getContainersMutable().add(proxyFor(late));

    EXPECT_THAT(write(chart), Not(HasSubstr("proxy")));
    reload(chart);
    EXPECT_EQ(twinOf(late)->getParent(), twinOf(busy));
}

TEST_F(JSONProxy, AProxyThatItsElementDisownsStaysOne) {
    // Only the transition's end names the port here. Resolving the proxy on loading would give
    // `idle` an incoming transition that its port does not list.
    start->setDstPort(proxyFor(idle->getDefaultInPort()));

    reload(chart);

    EXPECT_TRUE(twinOf(start)->getDstPort()->isProxy());
    EXPECT_THAT(twinOf(idle)->getIncomingTransitions(), IsEmpty());
}

TEST_F(JSONProxy, DestroyedElementsAreLeftOut) {
    Chart const former = Chart::create(model, {});
    idle->setChart(former);
    former->destroy();
    busy->destroy();

    Chart const copy = reload(chart);

    // `idle` is still contained in `top` and is therefore loaded, but its link to the destroyed
    // chart comes back as null and not as a proxy.
    EXPECT_TRUE(twinOf(idle)->getChart().isNull());
    EXPECT_EQ(copy->getObjectMap().getAllValuesAndProxies().size(), 2U);
}

} // namespace
} // namespace vq_test
