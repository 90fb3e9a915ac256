/*
 * Drives the model's collections through the generic interfaces, which take a ModelElement
 * whatever class the collection holds. One suite puts a sequence, two element sets and a map
 * through the same add, find, remove and clear steps. The others cast what getGenericInterface()
 * returns to the index-based or the key-based interface and work with that. Results are read back
 * through the same interface or from the typed collection behind it, so the two views have to
 * agree. The notices sent during a call tell a real change from a call that did nothing.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

class GenericCollection : public CollectionFixture {
protected:
    // One collection with an element it does not hold yet and the answers expected of it. The type
    // is the class name that a refusal has to quote.
    struct Case {
        GenericCollectionInterface* generic;
        ModelElement newcomer;
        std::u16string type;
        bool isSequence;
        bool isMap;
    };

    // Declared before cases, whose initialiser asks this set for its generic interface: members
    // are initialised in the order of their declaration.
    UnorderedElementSet<State> set{chart, plain};
    std::vector<Case> const cases{
        {children.getGenericInterface(), freeState(u"child"), u"ir.Container", true, false},
        {top->getData().getGenericInterface(), Data::create(model, {}), u"ir.Data", false, false},
        {set.getGenericInterface(), idle, u"ir.State", false, false},
        {objects.getGenericInterface(), freeState(u"filed", 9), u"ir.Object", false, true},
    };
};

TEST_F(GenericCollection, AddsFindsRemovesAndClearsWhateverItsKind) {
    for (Case const& each : cases) {
        SCOPED_TRACE(describe(each.newcomer));
        GenericCollectionInterface& generic = *each.generic;
        EXPECT_EQ(generic.isSequenceInterface(), each.isSequence);
        EXPECT_EQ(generic.isMapInterface(), each.isMap);

        // A baseline is needed because some of the collections start with members: children, for
        // one, holds idle and busy.
        unsigned long const size = generic.genericSize();
        generic.genericAdd(each.newcomer);
        // The second add of the same element must be silent, and the size below may have grown by
        // one only, not by two.
        EXPECT_THAT(noticesOf([&] { generic.genericAdd(each.newcomer); }), IsEmpty());
        EXPECT_TRUE(generic.genericContains(each.newcomer));
        EXPECT_EQ(generic.genericSize(), size + 1);

        generic.genericRemove(each.newcomer);
        EXPECT_THAT(noticesOf([&] { generic.genericRemove(each.newcomer); }), IsEmpty());
        EXPECT_FALSE(generic.genericContains(each.newcomer));

        // Index 0 is passed to every kind, though only the first case is a sequence; the others
        // just have to end up holding the element.
        generic.genericEnsureAt(each.newcomer, 0);
        EXPECT_EQ(generic.genericSize(), size + 1);
        generic.genericClear();
        EXPECT_EQ(generic.genericSize(), 0u);
        EXPECT_THAT(findFaults(model), IsEmpty());
    }
}

TEST_F(GenericCollection, IgnoresWhatTestsFalseAndRefusesAnotherClassByName) {
    // A handle that is not null but whose element is destroyed. It has to be ignored in the same
    // way as the null handle next to it in the loop.
    Context const gone = Context::create(model, {});
    gone->destroy();
    // Listening starts after the context is made and destroyed, so the log covers nothing but the
    // calls in the loop.
    auto const log = listen();
    for (Case const& each : cases) {
        SCOPED_TRACE(describe(each.newcomer));
        GenericCollectionInterface& generic = *each.generic;
        for (Context const& nothing : {Context(), gone}) {
            generic.genericAdd(nothing);
            generic.genericEnsureAt(nothing, 0);
            generic.genericRemove(nothing);
            EXPECT_FALSE(generic.genericContains(nothing));
        }
        // Asking for an element of the wrong class is answered with false, while removing, placing
        // or adding it throws.
        EXPECT_FALSE(generic.genericContains(chart));
        EXPECT_REFUSED(generic.genericRemove(chart), CannotAddIncompatibleTypes);
        EXPECT_REFUSED(generic.genericEnsureAt(chart, 0), CannotAddIncompatibleTypes);
        // The message names the class that the collection is declared for, not that of its
        // members: children must answer with ir.Container although it holds states.
        std::string const expected =
            rq0::messages::CannotAddIncompatibleTypes(u"ir.Chart", each.type).format();
        EXPECT_THAT([&] { generic.genericAdd(chart); }, testing::ThrowsMessage<std::exception>(expected));
    }
    EXPECT_THAT(log->take(), IsEmpty());
}

class GenericList : public CollectionFixture {
protected:
    // A dynamic_cast to a reference throws std::bad_cast on a mismatch, so a wrong kind of
    // interface fails the test at once instead of giving a null pointer.
    GenericSequenceInterface& generic =
        dynamic_cast<GenericSequenceInterface&>(*children.getGenericInterface());
    State fresh = freeState(u"fresh");
};

TEST_F(GenericList, WorksByIndex) {
    // The list goes from idle, busy to idle, fresh, busy, which is why busy is found at 2. The
    // transition start could not be a member at all, yet the search answers -1 and does not throw.
    generic.genericInsert(fresh, 1);
    EXPECT_EQ(generic.genericAt(1), fresh);
    EXPECT_EQ(generic.genericIndexOf(busy), 2);
    EXPECT_EQ(generic.genericIndexOf(start), -1);

    // Removing index 0 leaves fresh, busy; the first replacement makes that fresh, idle. The
    // second passes a null element, which changes nothing.
    generic.genericRemoveAt(0);
    generic.genericReplace(idle, 1);
    generic.genericReplace({}, 0);
    EXPECT_THAT(children, ElementsAre(fresh, idle));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(GenericList, EnsuresAPositionByInsertingOrByTradingPlaces) {
    // Index 2 equals the size, so fresh is inserted at the end, and its parent changes along with
    // the list.
    EXPECT_THAT(noticesOf([&] { generic.genericEnsureAt(fresh, 2); }),
                ElementsAre("modify ExclusiveState top.containers", "modify ExclusiveState fresh.parent",
                            "modify ExclusiveState top.containers"));
    // Now fresh is already a member, so it trades places with idle: idle, busy, fresh becomes
    // fresh, busy, idle. Shifting the others along would have given fresh, idle, busy. The parent
    // stays the same and sends no notice.
    EXPECT_THAT(noticesOf([&] { generic.genericEnsureAt(fresh, 0); }),
                ElementsAre("modify ExclusiveState top.containers"));
    EXPECT_THAT(children, ElementsAre(fresh, busy, idle));
}

TEST_F(GenericList, RefusesABadIndexOrElementBeforeAnyNotice) {
    auto const log = listen();
    EXPECT_REFUSED(generic.genericAt(2), PositionOutOfRange);
    EXPECT_REFUSED(generic.genericInsert(fresh, 3), PositionOutOfRange);
    EXPECT_REFUSED(generic.genericReplace(fresh, 2), PositionOutOfRange);
    // The index is unsigned, so -1ul is its largest value and not a way to name the last position.
    EXPECT_REFUSED(generic.genericRemoveAt(-1ul), PositionOutOfRange);
    EXPECT_REFUSED(generic.genericEnsureAt(fresh, 3), PositionOutOfRange);
    // For a member the last valid index is 1, since it can only trade with another member; index 2
    // would do for fresh, which is not in the list yet.
    EXPECT_REFUSED(generic.genericEnsureAt(idle, 2), PositionOutOfRange);
    EXPECT_REFUSED(generic.genericInsert(start, 0), CannotAddIncompatibleTypes);
    EXPECT_REFUSED(generic.genericReplace(start, 0), CannotAddIncompatibleTypes);
    // Since busy stands at 1 already, putting it at 0 as well would give it two places.
    EXPECT_REFUSED(generic.genericReplace(busy, 0), CannotAddSecondObject);
    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_THAT(children, ElementsAre(idle, busy));
}

using GenericMap = CollectionFixture;

TEST_F(GenericMap, TakesAndGivesKeysAsValues) {
    tag::ObjectTag const coverage = freeTag(tag::TypeEnum::COVERAGE);
    idle->getTagsMutable().insert(coverage);
    auto& tags = dynamic_cast<GenericMapInterface&>(*idle->getTags().getGenericInterface());
    auto& byPkid = dynamic_cast<GenericMapInterface&>(*objects.getGenericInterface());
    EXPECT_EQ(tags.getQualifierType(), tag::ObjectTag::Meta::type()->getType());
    EXPECT_EQ(byPkid.getQualifierType(), Object::Meta::pkid()->getType());

    Value const type = tags.genericKeys().at(0);
    // The map lists top, idle and busy in that order, so the key at 1 is that of idle.
    Value const pkid = byPkid.genericKeys().at(1);
    EXPECT_EQ(tags.genericGet(type), coverage);
    EXPECT_EQ(byPkid.genericGet(pkid), idle);
    // A key of the wrong type is refused, whereas a key of the right type without an entry gives
    // null, as the lookup after the clear shows.
    EXPECT_REFUSED(tags.genericGet(pkid), CannotCastIncompatibleTypes);

    // Even the basic clear gives up ownership: afterwards coverage has no container.
    tags.genericBasicClear();
    EXPECT_TRUE(tags.genericGet(type).isNull());
    EXPECT_TRUE(coverage->isTopLevel());
}

} // namespace
} // namespace vq_test
