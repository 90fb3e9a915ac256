/*
 * Drives sets built directly on an owner and a property, so that one container can be tried as a
 * plain set, as one end of an association and as a containment. Ordinary changes keep the other
 * end or the container in step and are announced. The basic operations are announced too, but
 * leave the container alone.
 */
#include "CollectionFixture.hpp"

namespace vq_test {
namespace {

class ElementSet : public CollectionFixture {
protected:
    UnorderedElementSet<State> set{chart, plain};
};

TEST_F(ElementSet, HoldsEachElementOnce) {
    auto const log = listen();
    EXPECT_TRUE(set.insert(idle).second);
    EXPECT_EQ(set.insert(idle), std::pair(set.find(idle), false));
    // A null handle is not stored, and the answer is the end position. Of the three inserts only
    // the first changes the set, hence the single notice below.
    EXPECT_EQ(set.insert({}), std::pair(set.end(), false));
    EXPECT_THAT(log->take(), ElementsAre("modify Chart.objectMap"));
    EXPECT_THAT(set, ElementsAre(idle));

    Model const stranger = Model::create();
    EXPECT_REFUSED(set.insert(ExclusiveState::create(stranger, {})), CannotCreateCrossModelAssociation);
}

TEST_F(ElementSet, CanBeEmptiedWhileItIsWalked) {
    for (State const& state : {top, idle, busy})
        set.insert(state);
    std::vector<State> erased;
    // Erasing gives the next position, and the loop must go on from that one. The order of the
    // walk is not fixed, so the check ignores it.
    for (auto position = set.begin(); position != set.end(); position = set.erase(position))
        erased.push_back(*position);
    EXPECT_THAT(erased, UnorderedElementsAre(top, idle, busy));
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(idle->getParent(), top);
}

TEST_F(ElementSet, RefusesPositionsThatAreNotItsOwn) {
    UnorderedElementSet<State> other(chart, plain);
    other.insert(idle);
    set.insert(idle);
    EXPECT_REFUSED(*set.end(), InvalidRange);
    EXPECT_REFUSED(set.erase(set.end()), InvalidRange);
    // Both sets hold idle, so an equal element is not enough: a position counts only in the set it
    // came from.
    EXPECT_REFUSED(set.erase(other.begin()), InvalidRange);
    EXPECT_REFUSED(set.erase(set.end(), set.begin()), InvalidRange);
    EXPECT_THAT(set, ElementsAre(idle));
}

TEST_F(ElementSet, KeepsTheOppositeEndInStep) {
    InPort const port = idle->getDefaultInPort();
    UnorderedElementSet<Transition> arriving(port, arrivals, arrivals->getOpposite());
    arriving.insert(start);
    EXPECT_EQ(start->getDstPort(), port);

    EXPECT_THAT(noticesOf([&] { arriving.erase(arriving.begin(), arriving.end()); }),
                ElementsAre("modify ContainerInPort.inTransitions", "modify Transition start.dstPort"));
    EXPECT_FALSE(start->hasDstPort());
}

TEST_F(ElementSet, KeepsTheContainerInStepExceptInItsBasicOperations) {
    UnorderedElementSet<Container> inner(busy, containment);
    // The top state already contains busy, so this would close a circle.
    EXPECT_REFUSED(inner.insert(top), CircularContainment);
    inner.insert(idle);
    EXPECT_EQ(idle->container(), busy);
    inner.basicRemove(idle);
    EXPECT_EQ(idle->container(), busy);

    // Puts idle back without touching its container, so that clear has an element whose container
    // it must reset.
    inner.basicAdd(idle);
    inner.clear();
    EXPECT_TRUE(idle->isTopLevel());
}

TEST_F(ElementSet, AnnouncesABasicOperationEvenIfItChangesNothing) {
    set.insert(idle);
    auto const notices = noticesOf([&] {
        set.basicAdd(idle);
        set.basicRemove(start);
        set.basicRemove({});
        set.basicCopyValues(set);
    });
    EXPECT_EQ(notices.size(), 4u);
    EXPECT_THAT(set, ElementsAre(idle));
}

} // namespace
} // namespace vq_test
