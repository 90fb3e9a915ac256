/*
 * Checks ordered collections of elements, chiefly the child list of `top`, which starts as idle,
 * busy. Changing one end of a two-way relation has to update the other end and the list that held
 * the element before, and the expected notices fix the order in which that happens. Changes
 * without effect pass silently, and refused ones leave both list and log untouched. The basic
 * operations are the exception: they change the list alone.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

class Sequence : public CollectionFixture {
protected:
    State fresh = freeState(u"fresh");
};

TEST_F(Sequence, TakesAnAddedChildFromItsOldParent) {
    // The receiving list gives notice first, then the child's parent, and last the list that loses
    // the child.
    EXPECT_THAT(noticesOf([&] { busy->getContainersMutable().add(idle); }),
                ElementsAre("modify ExclusiveState busy.containers", "modify ExclusiveState idle.parent",
                            "modify ExclusiveState top.containers"));
    EXPECT_THAT(busy->getContainers(), ElementsAre(idle));
    EXPECT_THAT(children, ElementsAre(busy));
    EXPECT_EQ(idle->getParent(), busy);
    EXPECT_FALSE(children.contains(idle));
}

TEST_F(Sequence, TakesAnAddedTransitionFromItsOldPort) {
    InPort const port = idle->getDefaultInPort();
    port->getInTransitionsMutable().add(start);
    EXPECT_EQ(start->getDstPort(), port);
    EXPECT_THAT(busy->getDefaultInPort()->getInTransitions(), IsEmpty());

    // The relation is two-way but no containment: the transition loses its target port and still
    // belongs to `top`.
    port->getInTransitionsMutable().remove(start);
    EXPECT_FALSE(start->hasDstPort());
    EXPECT_EQ(start->getParent(), top);
}

TEST_F(Sequence, SilentlyIgnoresWhatChangesNothing) {
    State const gone = freeState(u"gone");
    gone->destroy();
    auto const log = listen();
    // A null handle and a destroyed element are treated alike: nothing happens, and `insert`
    // answers with `end`.
    for (State const& nothing : {State(), gone}) {
        children.add(nothing);
        children.remove(nothing);
        EXPECT_EQ(children.insert(children.begin(), nothing), children.end());
    }
    children.add(idle);
    // An element that is already a member is not moved. The result is where it stands, position 1,
    // not the position asked for.
    EXPECT_EQ(children.insert(children.begin(), busy), children.begin() + 1);
    children.referenceAt(0) = idle;
    children.remove(fresh);
    children.basicRemove(fresh);

    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_THAT(children, ElementsAre(idle, busy));
}

TEST_F(Sequence, InsertsBeforeAPosition) {
    auto const place = children.insert(children.begin() + 1, fresh);
    EXPECT_EQ(place, children.begin() + 1);
    EXPECT_THAT(children, ElementsAre(idle, fresh, busy));
    EXPECT_EQ(fresh->getParent(), top);
}

TEST_F(Sequence, KeepsAnInsertedChildThatNamedItAlready) {
    // Empties the list but leaves both children naming `top` as their parent. On insertion the old
    // and the new parent are then the same, and taking the child from its old parent would drop it
    // from the list it has just entered.
    children.basicClear();
    children.insert(children.end(), busy);
    children.insert(children.end(), idle);
    EXPECT_THAT(children, ElementsAre(busy, idle));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(Sequence, LinksTheNewChildBeforeItUnlinksTheReplacedOne) {
    // Makes `idle` both the child to be replaced and the old parent of its replacement. It
    // therefore gives two notices: one for losing `fresh`, then one for losing its own parent.
    fresh->setParent(idle);
    EXPECT_THAT(noticesOf([&] { children.referenceAt(0) = fresh; }),
                ElementsAre("modify ExclusiveState top.containers", "modify ExclusiveState fresh.parent",
                            "modify ExclusiveState idle.containers", "modify ExclusiveState idle.parent"));
    EXPECT_THAT(children, ElementsAre(fresh, busy));
    EXPECT_FALSE(idle->hasParent());
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(Sequence, UnlinksAWholeRangeUnderOneNotice) {
    children.add(fresh);
    // The list gives one notice for the whole range, followed by one for the parent of each erased
    // child.
    EXPECT_THAT(noticesOf([&] { children.erase(children.begin(), children.begin() + 2); }),
                ElementsAre("modify ExclusiveState top.containers", "modify ExclusiveState idle.parent",
                            "modify ExclusiveState busy.parent"));
    EXPECT_THAT(children, ElementsAre(fresh));
    // Erased children lose their parent but are not destroyed.
    EXPECT_TRUE(idle && idle->isTopLevel());

    // Even an empty range gives the list's notice, unlike the additions and removals without
    // effect above.
    EXPECT_THAT(noticesOf([&] { children.erase(children.end(), children.end()); }),
                ElementsAre("modify ExclusiveState top.containers"));
    auto const next = children.erase(children.begin());
    EXPECT_EQ(next, children.end());
}

TEST_F(Sequence, RefusesToHoldItsOwnerOrAnAncestor) {
    // Gives `inner` a slot 0, so that the assignment below is refused because of the cycle and not
    // because of the position.
    fresh->setParent(idle);
    auto& inner = idle->getContainersMutable();
    auto const log = listen();
    for (State const& above : {idle, top}) {
        EXPECT_REFUSED(inner.add(above), CircularContainment);
        EXPECT_REFUSED(inner.insert(inner.begin(), above), CircularContainment);
        EXPECT_REFUSED(inner.referenceAt(0) = above, CircularContainment);
        EXPECT_REFUSED(inner.genericAdd(above), CircularContainment);
    }
    // The refusal comes before the first notice, so observers do not hear of a change that never
    // happens.
    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_THAT(inner, ElementsAre(fresh));
}

TEST_F(Sequence, RefusesElementsThatItCannotHold) {
    Model const other = Model::createBeside(model, u"other");
    State const foreigner = ExclusiveState::create(other, {});
    auto const log = listen();
    EXPECT_REFUSED(children.add(foreigner), CannotCreateCrossModelAssociation);
    EXPECT_REFUSED(children.insert(children.end(), foreigner), CannotCreateCrossModelAssociation);
    EXPECT_REFUSED(children.replaceAt(children.begin(), foreigner), CannotCreateCrossModelAssociation);
    // `add` ignores null, but a slot cannot be left without an element, so the assignment is
    // refused.
    EXPECT_REFUSED(children.referenceAt(0) = State(), CannotAddNonExistentObject);
    // `busy` already stands at position 1, and this list holds an element once at most.
    EXPECT_REFUSED(children.referenceAt(0) = busy, CannotAddSecondObject);
    // The basic operation compiles with an element of another type, so the mismatch has to be
    // caught at run time.
    EXPECT_REFUSED(children.basicAdd(start), CannotAddIncompatibleTypes);
    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_THAT(children, ElementsAre(idle, busy));
}

TEST_F(Sequence, RefusesPositionsThatAreNotItsOwn) {
    auto const log = listen();
    EXPECT_REFUSED(*children.end(), PositionOutOfRange);
    // Stepping outside the list is allowed; reading through such a position is what gets refused.
    EXPECT_REFUSED(*(children.begin() - 1), PositionOutOfRange);
    EXPECT_REFUSED(idle->getContainers().back(), PositionOutOfRange);
    EXPECT_REFUSED(children.insert(children.end() + 1, fresh), PositionOutOfRange);
    EXPECT_REFUSED(children.referenceAt(2) = fresh, PositionOutOfRange);
    EXPECT_REFUSED(children.erase(children.end()), PositionOutOfRange);
    EXPECT_REFUSED(children.replaceProxy(fresh, 2), PositionOutOfRange);
    // A pair of iterators that does not form a range is reported as a bad range, whereas erasing
    // at `end` alone is reported as a bad position.
    EXPECT_REFUSED(children.erase(children.end(), children.begin()), InvalidRange);
    EXPECT_REFUSED(children.erase(children.begin(), children.end() + 1), InvalidRange);
    // An iterator is tied to its list, so a position from another list is refused whatever its
    // index.
    EXPECT_REFUSED(children.insert(idle->getContainers().begin(), fresh), InvalidRange);
    EXPECT_REFUSED(*ElementSequence<Container>::iterator(), InvalidRange);
    EXPECT_THAT(log->take(), IsEmpty());
    EXPECT_THAT(children, ElementsAre(idle, busy));
}

TEST_F(Sequence, RefusesChangesOnceItsOwnerIsDestroyed) {
    auto& inner = idle->getContainersMutable();
    idle->destroy();
    // The refusal comes before the other end is linked, so `fresh` still has no parent.
    EXPECT_REFUSED(inner.add(fresh), CannotModifyDestroyed);
    EXPECT_FALSE(fresh->hasParent());
}

TEST_F(Sequence, LeavesTheOtherEndsAloneInItsBasicOperations) {
    auto const notices = noticesOf([&] {
        // `fresh` is now in the list without having a parent, and `idle` leaves it while still
        // naming `top`. The three operations give one notice each, all for the list.
        children.basicAdd(fresh);
        children.basicRemove(idle);
        EXPECT_THAT(children, ElementsAre(busy, fresh));
        children.basicClear();
    });
    EXPECT_THAT(notices,
                testing::AllOf(testing::SizeIs(3), testing::Each("modify ExclusiveState top.containers")));
    EXPECT_FALSE(fresh->hasParent());
    EXPECT_EQ(idle->getParent(), top);
    EXPECT_EQ(busy->getParent(), top);
}

TEST_F(Sequence, HoldsAnElementTwiceUnlessItIsUnique) {
    // Passing false allows duplicates. The calls build busy, idle, busy, idle, and `remove` then
    // takes out the first `idle` and leaves the second.
    ElementSequence<State> list(chart.get(), false, plain, nullptr);
    list.add(idle);
    list.add(busy);
    list.add(idle);
    list.insert(list.begin(), busy);
    list.remove(idle);
    EXPECT_THAT(list, ElementsAre(busy, busy, idle));
}

TEST_F(Sequence, CopiesOnlyFromItsOwnKindAndLosesNothingToItself) {
    // Without an owner the copy gives no notices, and the children also keep their places in
    // `top`.
    ElementSequence<Container> copy(nullptr, true, containment, containment->getOpposite());
    EXPECT_THAT(noticesOf([&] { copy.copyContents(children); }), IsEmpty());
    EXPECT_THAT(copy, ElementsAre(idle, busy));

    // Copying a list onto itself must not empty it before it is read.
    children.basicCopyValues(children);
    EXPECT_REFUSED(children.basicCopyValues(top->getJunctions()), CannotCopyIncompatibleCollection);
    // The element type matches, but a set is still another kind of collection.
    EXPECT_REFUSED(children.copyContents(UnorderedElementSet<Container>(top, containment)),
                   CannotCopyIncompatibleCollection);
    EXPECT_THAT(children, ElementsAre(idle, busy));
}

TEST_F(Sequence, SortsStablyUnderOneNotice) {
    children.add(fresh);
    // "fresh" has five letters and the other two names have four, so `idle` and `busy` tie and
    // have to keep their order.
    auto const longerNameFirst = [](Container const& left, Container const& right) {
        return left->getName().size() > right->getName().size();
    };
    EXPECT_THAT(noticesOf([&] { children.sort(longerNameFirst); }),
                ElementsAre("modify ExclusiveState top.containers"));
    EXPECT_THAT(children, ElementsAre(fresh, idle, busy));
}

} // namespace
} // namespace vq_test
