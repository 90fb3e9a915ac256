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
