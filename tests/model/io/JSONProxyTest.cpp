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

    library = {};
    ASSERT_TRUE(start->getDstPort()->isProxy());
    EXPECT_EQ(write(chart), whileLinked);

    Chart const copy = reload(chart);
    Transition const transition = twinOf(start);
    EXPECT_TRUE(transition->getDstPort()->getProxyId() ==
                ProxyId(u"ir.ContainerInPort", port->getUuid(), std::u16string(u"library")));

    library = Model::createBeside(other, u"library");
    shared = cast<State>(io::JSONParser().parse(libraryText, library));
    EXPECT_EQ(transition->getDstState(), shared);
    EXPECT_THAT(shared->getIncomingTransitions(), ElementsAre(transition));
    EXPECT_EQ(write(copy), whileLinked);
    EXPECT_EQ(write(shared), libraryText);
}

TEST_F(JSONProxy, APartOfAChartLoadsWithoutItsContainerAndRefersToTheRestByProxy) {
    State const copy = reload(idle);

    EXPECT_TRUE(copy->isTopLevel());
    EXPECT_TRUE(copy->getChart()->getProxyId() == chart->getPersistentProxyId(false));
    EXPECT_TRUE(copy->getDefaultOutPort()->getOutTransitions().at(0)->getProxyId() ==
                start->getPersistentProxyId(false));

    Chart const home = Chart::create(other, chart->getUuid());
    EXPECT_EQ(copy->getChart(), home);
}

TEST_F(JSONProxy, AMapListsWhatIsOutsideInAnOrderThatNeedsNoKeys) {
    std::vector<State> strays;
    for (int count = 0; count < 20; ++count)
        strays.push_back(add({}, u"stray"));
    chart->getObjectMapMutable().insert(danglingProxy<Box>());
    State const last = add(top, u"last");

    Chart const copy = reload(chart);

    EXPECT_EQ(copy->getObjectMap().size(), 4U);
    EXPECT_EQ(copy->getObjectMap()[last->getPkid()], twinOf(last));
    EXPECT_EQ(copy->getObjectMap().getAllValuesAndProxies().size(), 25U);
}

TEST_F(JSONProxy, ProxiesThatWantOneKeyAreWrittenAlikeInWhicheverOrderTheyCame) {
    Object const rivals[] = {idle->getDefaultInPort(), busy->getDefaultInPort()};
    auto const writeWith = [&](Object const& first, Object const& second) {
        Transaction const undone = model->beginTransaction(false);
        auto& objects = chart->getObjectMapMutable();
        objects.insert(proxyFor(first));
        objects.insert(proxyFor(second));
        return write(chart);
    };
    EXPECT_EQ(writeWith(rivals[0], rivals[1]), writeWith(rivals[1], rivals[0]));
}

TEST_F(JSONProxy, ContainmentsKeepTheirProxies) {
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
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], twinOf(start));
    EXPECT_TRUE(loaded[1]->getProxyId() == absent->getProxyId());
    EXPECT_THAT(findFaults(other), IsEmpty());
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

TEST_F(JSONProxy, AnElementAndAProxyForItThatAnOlderTextPutsInOneUniqueListLoadOnce) {
    State const fresh = add(top, u"fresh");
    // What an older writer could be given: a list that holds an element and, after it, its proxy.
    busy->getDefaultInPort()->getInTransitionsMutable().basicAdd(proxyFor(start));
    top->getContainersMutable().basicAdd(proxyFor(fresh));
    std::string const older = write(chart);

    auto const proxyText = [](ModelElement const& element) {
        return R"({"proxy":")" + ux::i18n::ustring_to_utf8(element->getMetaClass()->getQualifiedName()) +
               R"(","uuid":")" + ux::i18n::ustring_to_utf8(uuidToText(element->getUuid())) + R"("})";
    };
    auto const without = [](std::string text, std::string const& piece) {
        std::size_t const at = text.find(piece);
        EXPECT_NE(at, std::string::npos) << piece;
        return text.erase(at, piece.size());
    };
    // The same with each proxy right before its element, which `prefix` and `written` find.
    auto const putBefore = [&](std::string text, ModelElement const& element, std::string const& prefix,
                               std::string const& written) {
        std::string const piece = proxyText(element);
        text = without(text, ',' + piece);
        return text.insert(text.find(prefix + written) + prefix.size(), piece + ',');
    };
    std::string const startUuid = ux::i18n::ustring_to_utf8(uuidToText(start->getUuid()));
    std::string const freshUuid = ux::i18n::ustring_to_utf8(uuidToText(fresh->getUuid()));
    std::string const reversed =
        putBefore(putBefore(older, start, R"("inTransitions":[)", '"' + startUuid + '"'), fresh, "",
                  R"({"class":"ir.ExclusiveState","uuid":")" + freshUuid);
    std::string const sound = without(without(older, ',' + proxyText(start)), ',' + proxyText(fresh));

    for (std::string const& text : {older, reversed}) {
        SCOPED_TRACE(text == older ? "each element first" : "each proxy first");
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

    EXPECT_TRUE(twinOf(idle)->getChart().isNull());
    EXPECT_EQ(copy->getObjectMap().getAllValuesAndProxies().size(), 2U);
}

} // namespace
} // namespace vq_test
