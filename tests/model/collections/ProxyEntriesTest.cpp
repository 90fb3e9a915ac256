/*
 * Checks how unordered sets and maps keep proxies, which stand for an element by its id. Such an
 * entry lies beside the members: empty() and contains() pass over it, while stored() lists it
 * after them. Resolving turns the entry into a member without a notice, through resolveAll,
 * resolveLocal, replaceProxy or even the query basicContainsProxyTo. An entry stays as it is when
 * its element cannot be found, has the wrong class, or cannot be taken in because of its key, its
 * opposite end or its present owner.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

class ProxyEntry : public CollectionFixture {
protected:
    UnorderedElementSet<State> set{chart, plain};
    State forIdle = proxyFor(idle);
    // Created beside model, so proxies in model can be resolved into it, unlike those into a model
    // made on its own with Model::create().
    Model other = Model::createBeside(model, u"other");
    State foreigner = ExclusiveState::create(other, {});
};

TEST_F(ProxyEntry, StandsBesideTheMembersAndIsKnownByItsId) {
    auto const log = listen();
    set.removeProxy(forIdle);
    EXPECT_THAT(log->take(), IsEmpty());

    // The proxy is stored, yet insert returns end() and false, because no member was added that an
    // iterator could point to.
    EXPECT_EQ(set.insert(forIdle), std::pair(set.end(), false));
    // This is another proxy object with the same id. Only the first one is found in the set later,
    // so entries are compared by id and not by object.
    set.basicAddWithProxy(proxyFor(idle));
    EXPECT_EQ(log->take().size(), 2u);
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.contains(forIdle));

    // The same call takes a real element as a member. It is listed ahead of the proxy although it
    // came later.
    set.basicAddWithProxy(busy);
    EXPECT_THAT(stored(set), ElementsAre(busy, forIdle));
    set.genericRemove(proxyFor(idle));
    EXPECT_THAT(stored(set), ElementsAre(busy));
}

TEST_F(ProxyEntry, IsTheOnlyPlaceOfAProxyThatIsResolvedInto) {
    EXPECT_THAT(noticesOf([&] { EXPECT_TRUE(set.resolveAdd(forIdle)); }), IsEmpty());
    EXPECT_FALSE(set.resolveAdd(forIdle));
    EXPECT_FALSE(set.resolveAdd(proxyFor(idle)));
    EXPECT_TRUE(set.empty());
    EXPECT_THAT(stored(set), ElementsAre(forIdle));

    // Adding the element itself this way does not use up its proxy, so both are stored side by
    // side until something resolves the entry.
    EXPECT_TRUE(set.resolveAdd(idle));
    EXPECT_FALSE(set.resolveAdd(idle));
    EXPECT_THAT(stored(set), ElementsAre(idle, forIdle));
}

TEST_F(ProxyEntry, OutlastsABasicClearButNotAClear) {
    set.insert(busy);
    set.insert(forIdle);
    // The basic clear drops busy, a member, and leaves the proxy; clear() below drops the proxy
    // too.
    set.getGenericInterface()->genericBasicClear();
    EXPECT_THAT(stored(set), ElementsAre(forIdle));
    EXPECT_EQ(noticesOf([&] { set.clear(); }).size(), 1u);
    EXPECT_THAT(stored(set), IsEmpty());
    EXPECT_EQ(noticesOf([&] { set.removeProxy(forIdle); }).size(), 1u);
}

TEST_F(ProxyEntry, IsCopiedWithTheMembers) {
    // The copy has no owner, and resolveAll leaves the copied proxy unresolved in it.
    UnorderedElementSet<State> copy({}, plain);
    set.insert(forIdle);
    copy.copyContents(set);
    copy.resolveAll();
    EXPECT_THAT(stored(copy), ElementsAre(forIdle));

    // Copying replaces what was there, proxies included, so an empty source empties the set.
    set.copyContents(UnorderedElementSet<State>({}, plain));
    EXPECT_THAT(stored(set), IsEmpty());
}

TEST_F(ProxyEntry, IntoAnotherModelIsRefusedByAModelLocalProperty) {
    UnorderedElementSet<State> inner(top, containment);
    EXPECT_REFUSED(inner.addProxy(proxyFor(foreigner)), CannotCreateCrossModelAssociation);
    EXPECT_REFUSED(inner.insert(proxyFor(foreigner)), CannotCreateCrossModelAssociation);
    // What is handed to addProxy has to be a proxy; the element itself is refused.
    EXPECT_REFUSED(inner.addProxy(idle), InvalidValue);
    EXPECT_THAT(stored(inner), IsEmpty());
}

TEST_F(ProxyEntry, ResolvesSilentlyAndLocallyIfAsked) {
    State const dangling = danglingProxy<ExclusiveState>();
    State const forForeigner = proxyFor(foreigner);
    for (State const& proxy : {forIdle, dangling, forForeigner})
        set.insert(proxy);
    auto const log = listen();
    // Local resolution stops at the border of the model: only idle is taken in, and foreigner has
    // to wait for resolveAll. The dangling proxy outlasts both.
    set.resolveLocal();
    EXPECT_THAT(stored(set), UnorderedElementsAre(idle, dangling, forForeigner));
    set.resolveAll();
    EXPECT_THAT(stored(set), UnorderedElementsAre(idle, dangling, foreigner));
    EXPECT_THAT(log->take(), IsEmpty());
}

TEST_F(ProxyEntry, NeverResolvesToAnotherClassOrIntoAModelOutOfReach) {
    State const dangling = danglingProxy<ExclusiveState>();
    // The junction has the UUID that the proxy asks for but not the class, so it must not be taken
    // for the element.
    Junction::create(model, dangling->getUuid());
    set.insert(dangling);

    Model const stranger = Model::create();
    set.addProxy(stranger->createProxy(ExclusiveState::create(stranger, {})->getPersistentProxyId(false)));
    set.resolveAll();
    EXPECT_TRUE(set.empty());
}

TEST_F(ProxyEntry, StaysForAsLongAsItsElementsKeyIsTaken) {
    // The map is keyed by pkid, and namesake is given that of idle. While idle holds the key, none
    // of the three calls below can turn the proxy into a member.
    State const namesake = freeState(u"namesake", idle->getPkid());
    State const proxy = proxyFor(namesake);
    objects.insert(proxy);
    objects.resolveAll();
    objects.replaceProxy(namesake, 0);
    EXPECT_FALSE(objects.basicContainsProxyTo(namesake));
    EXPECT_THAT(stored(objects), ElementsAre(top, idle, busy, proxy));

    // This frees the key, and namesake then appears second, where idle stood.
    objects.genericRemove(idle);
    EXPECT_THAT(stored(chart->getObjectMap()), ElementsAre(top, namesake, busy));
}

TEST_F(ProxyEntry, WaitsForTheOppositeEndUnlessResolvedLocally) {
    UnorderedElementSet<Transition> arriving(idle->getDefaultInPort(), arrivals, arrivals->getOpposite());
    arriving.insert(proxyFor(start));
    // The transition start ends at busy and not at this port of idle, so the proxy is not
    // resolved.
    arriving.resolveAll();
    EXPECT_TRUE(arriving.empty());
    // Local resolution does not ask the opposite end and does not change it either: start is now a
    // member here while it still ends at busy.
    arriving.resolveLocal();
    EXPECT_THAT(arriving, ElementsAre(start));
    EXPECT_EQ(start->getDstState(), busy);
}

TEST_F(ProxyEntry, GivesWayWhenAskedAboutItsElement) {
    set.insert(forIdle);
    auto const log = listen();
    EXPECT_FALSE(set.basicContainsProxyTo(busy));
    // This query has a side effect: it puts idle in the place of its proxy, so the same question
    // is answered with false the next time.
    EXPECT_TRUE(set.basicContainsProxyTo(idle));
    EXPECT_FALSE(set.basicContainsProxyTo(idle));
    EXPECT_THAT(stored(set), ElementsAre(idle));
    EXPECT_THAT(log->take(), IsEmpty());
}

TEST_F(ProxyEntry, IsReplacedByTheElementWithItsId) {
    set.insert(forIdle);
    set.insert(proxyFor(foreigner));
    set.genericAdd(model->createProxy(busy->getPersistentProxyId(true)));
    auto const log = listen();
    // A set has no positions, so the 7 does not matter; the entry is found by the id of the
    // element. No proxy stands for top, which is therefore not added.
    for (State const& state : {top, idle, busy, foreigner})
        set.replaceProxy(state, 7);
    EXPECT_THAT(stored(set), UnorderedElementsAre(idle, busy, foreigner));
    EXPECT_THAT(log->take(), IsEmpty());
}

TEST_F(ProxyEntry, InAContainmentTakesAnOwnedElementOnlyByReplacement) {
    tag::ObjectTag const owned = freeTag(tag::TypeEnum::OBJECTID);
    tag::ObjectTag const free = freeTag(tag::TypeEnum::COVERAGE);
    // This tag already has an owner. Resolving its proxy in idle would take it away from busy, so
    // a read leaves that proxy alone and resolves only the one for the free tag.
    busy->getTagsMutable().insert(owned);
    idle->getTagsMutable().insert(proxyFor(owned));
    idle->getTagsMutable().insert(proxyFor(free));
    EXPECT_THAT(idle->getTags().getAllValues(), ElementsAre(free));
    EXPECT_EQ(free->container(), idle);

    // An explicit replacement does move the tag to idle, and the model has to be without faults
    // afterwards.
    idle->getTagsMutable().replaceProxy(owned, 0);
    EXPECT_THAT(stored(idle->getTags()), ElementsAre(owned, free));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

} // namespace
} // namespace vq_test
