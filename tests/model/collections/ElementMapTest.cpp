/*
 * Checks maps that file elements under a key read from the element itself: the pkid for `objects`,
 * the type for `tags`. A key holds one element, so an insert may have to settle a collision.
 * `tags` is a containment, so entering or leaving it also changes the tag's container, while
 * `objects` leaves the parents of its states alone.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

using testing::Pair;
using enum tag::TypeEnum;
using TagMap = ElementMap<tag::TypeEnum, tag::ObjectTag>;

class KeyedMap : public CollectionFixture {
protected:
    TagMap& tags = idle->getTagsMutable();
    tag::ObjectTag id = freeTag(OBJECTID);
    tag::ObjectTag coverage = freeTag(COVERAGE);
};

TEST_F(KeyedMap, FilesElementsInOrderOfTheirKeys) {
    // Keys compare as unsigned numbers, so 0x80000000 comes last; a signed comparison would put it
    // before 0.
    State const high = freeState(u"high", 0x8000'0000);
    State const low = freeState(u"low", 0);
    objects.insert(high);
    objects.insert(low);
    EXPECT_THAT(objects.getAllValues(), ElementsAre(low, top, idle, busy, high));
    EXPECT_EQ(objects.getAllKeys().back().getValue<unsigned>(), 0x8000'0000);
    EXPECT_EQ(objects[2], idle);
    EXPECT_TRUE(objects[7].isNull());
    EXPECT_EQ(objects.findElement(idle), objects.find(2));
    // Key 2 exists but belongs to `idle`: the lookup compares the element, not just its key.
    EXPECT_EQ(objects.findElement(freeState(u"namesake", 2)), objects.end());
}

TEST_F(KeyedMap, SettlesACollisionAsItIsTold) {
    tags.insert(id);
    auto const entry = tags.begin();
    tag::ObjectTag const rival = freeTag(OBJECTID);
    auto const log = listen();
    // Inserting the element that already holds the key is no collision, so even `REPORT_ERROR`
    // accepts it.
    tags.insert(id, CollisionResolution::REPORT_ERROR);
    tags.insert(rival, CollisionResolution::KEEP_EXISTING);
    EXPECT_REFUSED(tags.insert(rival, CollisionResolution::REPORT_ERROR), UniquenessConstraint);
    EXPECT_REFUSED(tags.genericAdd(rival), UniquenessConstraint);
    EXPECT_THAT(log->take(), IsEmpty());

    tags.basicAdd(rival);
    // `rival` shares its key with `id` but is not the element filed there, so the entry must stay.
    tags.basicRemove(rival);
    EXPECT_FALSE(tags.resolveAdd(rival));
    EXPECT_EQ(entry->second, id);

    tags.insert(rival, CollisionResolution::REPLACE_EXISTING);
    // The replacement happens inside the existing entry, so the iterator taken earlier stays valid
    // and shows the new tag.
    EXPECT_EQ(entry, tags.begin());
    EXPECT_EQ(entry->second, rival);
    EXPECT_EQ(rival->container(), idle);
    EXPECT_TRUE(id->isTopLevel());
}

TEST_F(KeyedMap, GivesTheKeyOfADestroyedElementToANewcomer) {
    idle->destroy();
    EXPECT_FALSE(objects[2]);
    State const heir = freeState(u"heir", 2);
    // The entry left by the destroyed state reads as null and does not count as a collision.
    objects.insert(heir);
    EXPECT_THAT(objects.getAllValues(), ElementsAre(top, heir, busy));
}

TEST_F(KeyedMap, TakesATagFromItsOldOwner) {
    tags.insert(id);
    EXPECT_THAT(noticesOf([&] { busy->getTagsMutable().insert(id); }),
                ElementsAre("modify ExclusiveState busy.tags", "modify ExclusiveState idle.tags"));
    EXPECT_TRUE(tags.empty());
    EXPECT_EQ(id->container(), busy);
}

TEST_F(KeyedMap, UncontainsWhatItErases) {
    tags.insert(coverage);
    tags.insert(id);
    EXPECT_EQ(tags.erase(tags.begin())->second, coverage);
    EXPECT_TRUE(id->isTopLevel());
    EXPECT_EQ(coverage->container(), idle);
    tags.clear();
    EXPECT_TRUE(coverage->isTopLevel());
}

TEST_F(KeyedMap, ErasesARangeUnderOneNotice) {
    auto const log = listen();
    EXPECT_REFUSED(objects.erase(objects.end()), InvalidRange);
    EXPECT_REFUSED(objects.erase(objects.find(3), objects.find(1)), InvalidRange);
    objects.erase(objects.find(2), objects.end());
    // Key 2 is already gone, so this range is empty, yet erasing it gives the second notice.
    auto const [first, last] = objects.equal_range(2);
    objects.erase(first, last);
    EXPECT_THAT(log->take(), ElementsAre("modify Chart.objectMap", "modify Chart.objectMap"));
    EXPECT_THAT(objects, ElementsAre(Pair(1u, top)));
    EXPECT_EQ(idle->getParent(), top);
}

TEST_F(KeyedMap, CopiesKeysAsTheyWereFiledAndStillErasesThem) {
    tags.insert(id);
    tags.insert(coverage);
    TagMap copy({}, &tag::ObjectTag::Impl::getType, nullptr, Object::Meta::tags(), nullptr);
    copy.copyContents(tags);
    coverage->destroy();
    // Changing the type refiles the tag in its owner's map, where it takes over the key of the
    // destroyed tag. `copy` does not follow and keeps `id` under OBJECTID.
    id->setType(COVERAGE);
    EXPECT_THAT(tags, ElementsAre(Pair(COVERAGE, id)));
    EXPECT_EQ(copy[OBJECTID], id);

    // Erasing goes by the entry, not by the tag's present type, which would lead to the COVERAGE
    // entry instead.
    copy.erase(copy.begin());
    EXPECT_THAT(copy, ElementsAre(Pair(COVERAGE, coverage)));
}

TEST_F(KeyedMap, CopiesOnlyFromItsOwnKindAndLosesNothingToItself) {
    ExclusiveState const proxy = danglingProxy<ExclusiveState>();
    objects.insert(proxy);
    // Source and target are the same map, so emptying the target before reading would lose the
    // contents.
    objects.basicCopyValues(objects);
    EXPECT_REFUSED(objects.basicCopyValues(tags), CannotCopyIncompatibleCollection);
    EXPECT_REFUSED(objects.basicCopyValues(UnorderedElementSet<Object>(chart, plain)),
                   CannotCopyIncompatibleCollection);
    EXPECT_THAT(stored(objects), ElementsAre(top, idle, busy, proxy));
}

} // namespace
} // namespace vq_test
