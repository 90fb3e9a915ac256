/*
 * Checks how a sorting pass orders the containers nested in states, boxes and functions, and what
 * it tells observers. The fixture binds the pass to the shared chart; the tests fill containers
 * out of order, apply the pass and read the names back in list order. The pass works from the top
 * down and changes lists as it goes, so a refusal partway leaves the upper lists sorted.
 */
#include <support/AnalysisFixture.hpp>

namespace vq_test {
namespace {

class ContainerSorting : public AnalysisFixture {
protected:
    static std::vector<std::u16string> namesIn(Container const& container) {
        std::vector<std::u16string> names;
        for (Container const& child : container->getContainers())
            names.push_back(child->getName());
        return names;
    }

    xform::SortContainers sorting{chart};
};

TEST_F(ContainerSorting, NamesCompareByCodeUnits) {
    // In UTF-16, U+1F6A6 is the pair 0xD83D 0xDEA6, so by code units it comes before U+FF21
    // although its code point is larger.
    for (auto const* name : {u"\uFF21", u"b", u"\u00E9", u"ab", u"\U0001F6A6", u"B", u"z", u"a"})
        add(idle, name);

    sorting.apply();

    EXPECT_THAT(namesIn(idle),
                ElementsAre(u"B", u"a", u"ab", u"b", u"z", u"\u00E9", u"\U0001F6A6", u"\uFF21"));
}

TEST_F(ContainerSorting, AParallelStateGoesBySignedExecutionOrderAndThoseWithoutOneFollowByName) {
    State const parallel = add<ParallelState>(top, u"parallel");
    add<GraphicalFunction>(parallel, u"c");
    addOrdered(parallel, u"three", 3);
    // Read as signed, 0xFFFFFFFF is -1, which counts as having no order, so this state lands
    // between a and c by name. 0x80000000 is negative too, but is a real order and sorts first.
    addOrdered(parallel, u"b", 0xFFFF'FFFF);
    addOrdered(parallel, u"zero", 0);
    add<NumbraFunction>(parallel, u"a");
    addOrdered<AtomicBox>(parallel, u"two", 2);
    addOrdered(parallel, u"negative", 0x8000'0000);

    sorting.apply();

    EXPECT_THAT(namesIn(parallel), ElementsAre(u"negative", u"zero", u"two", u"three", u"a", u"b", u"c"));
}

TEST_F(ContainerSorting, ABoxSortsLikeItsOwnerAndEveryKindOfContainerIsEntered) {
    State const parallel = add<ParallelState>(top, u"parallel");
    // The order rule has to pass through two boxes to reach the contents of the inner one.
    Box const inParallel = add<Box>(add<Box>(parallel, u"outer"), u"nested");
    std::vector<Container> const byName{add<Box>(idle, u"box"), add(parallel, u"exclusive"),
                                        add<GraphicalFunction>(parallel, u"function"),
                                        add<AtomicSubchart>(top, u"subchart")};
    auto const fill = [&](Container const& container) {
        addOrdered(container, u"b", 3);
        addOrdered(container, u"c", 1);
        addOrdered(container, u"a", 2);
    };
    fill(inParallel);
    std::ranges::for_each(byName, fill);

    sorting.apply();

    EXPECT_THAT(namesIn(inParallel), ElementsAre(u"c", u"a", u"b"));
    for (Container const& container : byName)
        EXPECT_THAT(namesIn(container), ElementsAre(u"a", u"b", u"c")) << container;
}

TEST_F(ContainerSorting, EachListThatIsNotEmptyGivesOneNoticeFromTheTopDownInTheNewOrder) {
    // A list of one gives a notice although its order cannot change; the empty lists further down
    // give none.
    add(idle, u"only");
    add(busy, u"only");
    auto const log = listen();

    sorting.apply();

    EXPECT_THAT(log->take(),
                ElementsAre("modify ExclusiveState top.containers", "modify ExclusiveState busy.containers",
                            "modify ExclusiveState idle.containers"));

    chart->setTopVirtualState({});
    log->take();
    sorting.apply();
    EXPECT_THAT(log->take(), IsEmpty());
}

TEST_F(ContainerSorting, AnUnresolvedProxySortsAsNamelessAndEndsTheSortWhenItIsEntered) {
    add(busy, u"b");
    add(busy, u"a");
    Box const proxy = addProxy<Box>(top->getContainersMutable());

    EXPECT_REFUSED(sorting.apply(), CannotModifyProxy);

    // Its empty name puts the proxy first, so it is entered before `busy`, whose children stay
    // unsorted. The new order of `top` is not taken back.
    EXPECT_THAT(top->getContainers(), ElementsAre(proxy, busy, idle));
    EXPECT_THAT(namesIn(busy), ElementsAre(u"b", u"a"));
    EXPECT_REFUSED(sorting.sortChildContainers(proxy), CannotModifyProxy);
}

} // namespace
} // namespace vq_test
