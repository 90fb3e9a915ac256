/*
 * Checks undo, redo and the rollback of transactions by comparing the whole model as text before
 * and after. A table of edits supplies one change of each kind, and two parameterized tests run
 * every edit, once as a finished step and once inside a transaction that is dropped. The remaining
 * tests cover nested transactions, handles to destroyed elements and the moments when undo or redo
 * is refused.
 */
#include <functional>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Soundness.hpp>

namespace vq_test {
namespace {

// Edit takes a History&, and History in turn returns a list of Edit, so one of them must be
// declared ahead.
class History;

struct Edit {
    // Becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    char const* name;
    std::function<void(History&)> make;
};

/// The chart of the fixture, with a box in its top state that holds a state, and a tagged state.
class History : public ChartFixture {
public:
    /// One of each kind of change that a step of history may hold.
    static std::vector<Edit> edits();

protected:
    History() {
        add(box, u"boxed");
        idle->createIntoTags(tag::ObjectTag::Builder().setType(tag::TypeEnum::OBJECTID), {});
        // Tests that expect undo to find nothing rely on the setup leaving no step behind.
        model->setUndoLimit(10);
    }

    std::string now() const { return ModelState({model}).text; }

    /// The transformations are many steps each, unless a caller makes them one.
    template <class Work>
    void asOneStep(Work const& work) {
        // If the work throws, the transaction ends without its commit and the changes are put
        // back.
        Transaction transaction = model->beginTransaction(false);
        work();
        transaction.commit();
    }

    Container box = add<Box>(top, u"box");
};

std::vector<Edit> History::edits() {
    auto const byName = [](Container const& a, Container const& b) { return a->getName() < b->getName(); };
    // Each edit must alter the text of the model and make exactly one step, because the tests undo
    // once and expect the old text. The sort meets this since the containers start as idle, busy,
    // box and end as box, busy, idle.
    return {
        {"Value", [](History& h) { h.idle->setExecutionOrder(3); }},
        {"Move", [](History& h) { h.busy->setParent(h.idle); }},
        {"ListOrder", [=](History& h) { h.top->getContainersMutable().sort(byName); }},
        {"RepointedTransition", [](History& h) { h.start->setSrcPort(h.busy->getDefaultOutPort()); }},
        {"TagType", [](History& h) { h.idle->getTags().begin()->second->setType(tag::TypeEnum::COVERAGE); }},
        {"Creation", [](History& h) { h.busy->createIntoContainers(Box::Builder().setName(u"new"), {}); }},
        {"SubtreeDestruction", [](History& h) { h.top->destroy(); }},
        {"BoxElimination", [](History& h) { h.asOneStep([&] { xform::EliminateBoxes(h.chart).apply(); }); }},
        {"Sorting", [](History& h) { h.asOneStep([&] { xform::SortContainers(h.chart).apply(); }); }},
        {"SeveralInOneTransaction",
         [](History& h) {
             h.asOneStep([&] {
                 h.idle->destroy();
                 h.busy->setName(u"only");
             });
         }},
    };
}

class EachKindOfChange : public History, public testing::WithParamInterface<Edit> {};

TEST_P(EachKindOfChange, IsUndoneAndRedoneExactly) {
    std::string const before = now();
    GetParam().make(*this);
    std::string const after = now();
    // An edit without effect would let the checks below pass for nothing.
    ASSERT_NE(after, before);

    ASSERT_TRUE(model->undo());
    EXPECT_EQ(now(), before);
    ASSERT_TRUE(model->redo());
    EXPECT_EQ(now(), after);
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_P(EachKindOfChange, IsPutBackByATransactionThatEndsUncommitted) {
    std::string const before = now();
    {
        // Leaving the block without a commit reverts the edit. Some edits commit a transaction of
        // their own inside this one, and that inner commit must be reverted as well.
        Transaction const abandoned = model->beginTransaction(false);
        GetParam().make(*this);
    }
    EXPECT_EQ(now(), before);
    EXPECT_THAT(findFaults(model), IsEmpty());
    EXPECT_FALSE(model->undo()) << "history kept a step that never happened";
}

// The list is built before any fixture exists, which is why edits() is static and each edit is
// handed its History.
INSTANTIATE_TEST_SUITE_P(History, EachKindOfChange, testing::ValuesIn(History::edits()),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(History, AnInnerTransactionThatFailsIsPutBackAloneAndTheOuterOneCommits) {
    std::string const before = now();
    {
        Transaction outer = model->beginTransaction(false);
        idle->setName(u"kept");
        try {
            Transaction const inner = model->beginTransaction(false);
            busy->destroy();
            // A state cannot contain itself, so this throws. Unwinding then ends the inner
            // transaction, which brings busy back while the new name of idle stays.
            idle->setParent(idle);
        } catch (plinth::core::except::Exception<rq0::messages::CircularContainment> const&) {
        }
        EXPECT_TRUE(busy);
        outer.commit();
    }
    EXPECT_EQ(idle->getName(), u"kept");
    EXPECT_EQ(start->getDstState(), busy);

    ASSERT_TRUE(model->undo());
    EXPECT_EQ(now(), before);
    EXPECT_FALSE(model->undo()) << "the inner transaction made a step of its own";
}

TEST_F(History, BringsADestroyedStateBackWithItsTransitionAndCanDestroyItAgain) {
    idle->destroy();
    std::string const destroyed = now();
    EXPECT_FALSE(idle);
    EXPECT_FALSE(start->hasSrcPort());

    ASSERT_TRUE(model->undo());
    // The old handle, false after the destruction, refers to the restored state again.
    EXPECT_EQ(start->getSrcState(), idle);
    EXPECT_THAT(top->getContainers(), ElementsAre(idle, busy, box));
    EXPECT_THAT(query::Query<State>(model).where(State::name() != u"top").find(),
                ElementsAre(idle, busy, box->getContainers()[0]));

    idle->destroy();
    EXPECT_EQ(now(), destroyed);
}

TEST_F(History, IsRefusedInsideAnOpenTransactionAndLosesWhatCouldBeRedoneToANewStep) {
    idle->setExecutionOrder(1);
    {
        Transaction const open = model->beginTransaction(false);
        // The refusal leaves the earlier step in place, and the empty transaction adds none, so
        // the undo after the block reaches the execution order of idle.
        EXPECT_ANY_THROW(model->undo());
    }
    ASSERT_TRUE(model->undo());
    // A new step drops the undone one, so redo finds nothing and idle keeps 0.
    busy->setExecutionOrder(2);
    EXPECT_FALSE(model->redo());
    EXPECT_EQ(idle->getExecutionOrder(), 0);
}

} // namespace
} // namespace vq_test
