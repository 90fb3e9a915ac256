/*
 * Runs one table of collection changes through undo, rollback and exceptions, and checks that the
 * model comes back as it was. `SetUp` gives the lists, maps and set the contents that the cases
 * need, and `snapshot` records their relations so that two states can be compared as a whole. The
 * cases of a test share one model, so each has to be taken back before the next one runs.
 */
#include "CollectionFixture.hpp"

#include <algorithm>

namespace vq_test {
namespace {

/// Calls a change off at one of its notices.
class Veto : public ModelObserver {
public:
    struct Objection {};

    explicit Veto(std::size_t noticesToLetPass) : m_left(noticesToLetPass) {}

private:
    void onModifying(ModelElement const&, unsigned long) override {
        // `Veto(2)` lets two notices pass and throws at the third. The counter then wraps round to
        // its largest value, so notices that follow the throw get through.
        if (m_left-- == 0)
            throw Objection();
    }

    std::size_t m_left;
};

class CollectionChange : public CollectionFixture {
protected:
    struct Case {
        char const* name;
        std::function<void()> change;
    };

    void SetUp() override {
        children.add(freeState(u"third"));
        // The list is now idle, busy, third, dangling, so position 3 in the `replaceProxy` case is
        // the proxy.
        children.add(dangling);
        top->getSymbolsMutable().add(Data::create(model, {}));
        top->getSymbolsMutable().add(Data::create(model, {}));
        // Occupies the key that `rivalTag` has too, which gives the displace case something to
        // displace.
        idle->getTagsMutable().insert(freeTag(tag::TypeEnum::OBJECTID));
        objects.insert(dangling);
        set.insert(idle);
        set.insert(forFresh);
    }

    /// What every relation of the model, and `set`, holds. The order of a set does not count.
    std::vector<std::vector<ModelElement>> snapshot() const {
        std::vector<std::vector<ModelElement>> ends{stored(set)};
        // At this point `ends` has a single entry, the contents of `set`. Sorting it by `core`
        // takes the set's own order out of the comparison.
        std::ranges::sort(ends.front(), {}, &ModelElement::core);
        for (ModelElement const& element : model->getElements()) {
            // Recorded apart from the lists, so a child whose container disagrees with the list
            // that holds it shows up.
            ends.push_back({element->container()});
            for (meta::Property const& relation : element->getMetaClass()->getRelations())
                ends.push_back(storedIn(element, relation));
        }
        return ends;
    }

    // Pkid 9 is not yet a key of `objects`, so filing this state adds an entry without a
    // collision.
    State fresh = freeState(u"fresh", 9);
    State forFresh = proxyFor(fresh);
    State dangling = danglingProxy<ExclusiveState>();
    tag::ObjectTag rivalTag = freeTag(tag::TypeEnum::OBJECTID);
    UnorderedElementSet<State> set{chart, plain};
    // Has the key and value types of `objects`, as copying demands, but no entries, so the copy
    // leaves `objects` empty.
    ElementMap<unsigned, Object> const noObjects{{}, &Object::Impl::getPkid, nullptr, plain, nullptr};

    // The lambdas read the members when they are called, not here, and so meet the contents that
    // `SetUp` adds later.
    std::vector<Case> const cases{
        {"add to a list", [&] { children.add(fresh); }},
        {"move between lists", [&] { busy->getContainersMutable().add(idle); }},
        {"insert", [&] { children.insert(children.begin() + 1, fresh); }},
        {"replace", [&] { children.referenceAt(1) = fresh; }},
        {"replace a proxy", [&] { children.replaceProxy(fresh, 3); }},
        {"ensure a position", [&] { children.getGenericInterface()->genericEnsureAt(fresh, 0); }},
        {"trade places", [&] { children.getGenericInterface()->genericEnsureAt(busy, 0); }},
        {"erase", [&] { children.erase(children.begin()); }},
        {"erase a range", [&] { children.erase(children.begin() + 1, children.begin() + 3); }},
        {"clear a list", [&] { children.clear(); }},
        {"sort",
         [&] { children.sort([](auto const& a, auto const& b) { return a->getName() < b->getName(); }); }},
        {"re-point a transition", [&] { idle->getDefaultInPort()->getInTransitionsMutable().add(start); }},
        {"clear a view", [&] { top->getDataMutable().clear(); }},
        {"add to a set", [&] { set.insert(busy); }},
        {"erase from a set", [&] { set.erase(set.begin()); }},
        {"clear a set", [&] { set.clear(); }},
        {"add a proxy entry", [&] { set.insert(dangling); }},
        {"remove a proxy entry", [&] { set.removeProxy(forFresh); }},
        {"file", [&] { objects.insert(fresh); }},
        {"displace", [&] { idle->getTagsMutable().insert(rivalTag, CollisionResolution::REPLACE_EXISTING); }},
        {"erase keys", [&] { objects.erase(objects.find(2), objects.end()); }},
        {"clear a map", [&] { objects.clear(); }},
        {"copy a map", [&] { objects.copyContents(noObjects); }},
    };
};

TEST_F(CollectionChange, IsOneStepOfHistory) {
    model->setUndoLimit(10);
    auto const before = snapshot();
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        each.change();
        auto const after = snapshot();
        // A case that changed nothing would pass the comparisons below without testing anything.
        EXPECT_NE(after, before);
        EXPECT_THAT(findFaults(model), IsEmpty());

        ASSERT_TRUE(model->undo());
        ASSERT_EQ(snapshot(), before);
        ASSERT_TRUE(model->redo());
        EXPECT_EQ(snapshot(), after);
        ASSERT_TRUE(model->undo());
        // Nothing is left to undo, so the change and its effects on other elements made up a
        // single step.
        EXPECT_FALSE(model->undo());
    }
}

TEST_F(CollectionChange, RollsBackWithTheOperationAroundIt) {
    auto const before = snapshot();
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        {
            // Opened on `children` even where the case changes another collection. Leaving the
            // scope takes back what was done inside, although the inner change had already
            // finished.
            AbstractOwnedCollection::Operation const abandoned(children);
            each.change();
        }
        ASSERT_EQ(snapshot(), before);
    }
}

TEST_F(CollectionChange, LeavesNoTraceWhicheverNoticeCallsItOff) {
    auto const before = snapshot();
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        std::size_t const noticeCount = [&] {
            // The notices are counted in a transaction that is not committed, so leaving the
            // lambda restores the model before the real attempts.
            Transaction const rehearsal = model->beginTransaction(false);
            return noticesOf(each.change).size();
        }();
        for (std::size_t notice = 0; notice < noticeCount; ++notice) {
            auto const veto = std::make_shared<Veto>(notice);
            model->addObserver(veto);
            EXPECT_THROW(each.change(), Veto::Objection);
            model->removeObserver(veto);
            ASSERT_EQ(snapshot(), before);
        }
    }
}

TEST_F(CollectionChange, IsUndoneAfterResolutionsAndGrowthBetweenTheSteps) {
    auto const before = snapshot();
    // Has to cover the whole run below: if early steps dropped out, undo would stop short of
    // `before`.
    model->setUndoLimit(1000);
    set.resolveAll();
    set.clear();
    set.insert(forFresh);
    set.resolveAll();
    children.erase(children.begin(), children.begin() + 2);
    // Forty more members make the list and the set far larger than when the first steps were
    // recorded, so undo cannot rely on their old layout.
    for (int count = 0; count < 40; ++count) {
        State const state = add(top, u"more");
        set.insert(state);
    }
    auto const after = snapshot();

    while (model->undo()) {
    }
    EXPECT_EQ(snapshot(), before);
    while (model->redo()) {
    }
    EXPECT_EQ(snapshot(), after);
}

} // namespace
} // namespace vq_test
