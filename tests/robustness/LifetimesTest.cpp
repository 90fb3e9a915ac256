// Handles that go at the worst moment, or stay long after they should have gone.

#include <functional>
#include <optional>
#include <support/ChartFixture.hpp>
#include <support/Soundness.hpp>

namespace vq_test {
namespace {

/// Does something at every notice.
class Meddler : public ModelObserver {
public:
    explicit Meddler(std::function<void()> meddle) : m_meddle(std::move(meddle)) {}

private:
    void onCreated(ModelElement const&) override { m_meddle(); }
    void onModifying(ModelElement const&, unsigned long) override { m_meddle(); }
    void onDestroying(ModelElement const&) override { m_meddle(); }

    // Runs inside the edit that sent the notice, so whatever it drops is gone before that edit
    // goes on.
    std::function<void()> m_meddle;
};

using Lifetimes = ChartFixture;

TEST_F(Lifetimes, AHandleThatOutlivesItsModelIsHarmlessEvenAsAStatic) {
    static State survivor;
    static Transition destroyed;
    static Container proxy;
    model->setUndoLimit(10);
    survivor = idle;
    destroyed = start;
    proxy = proxyFor(busy);
    idle->getContainersMutable().add(proxy);
    start->destroy();

    model = {};

    for (ModelElement const& handle :
         {ModelElement(survivor), ModelElement(destroyed), ModelElement(proxy)}) {
        EXPECT_FALSE(handle);
        EXPECT_FALSE(handle->getModel());
        EXPECT_REFUSED(handle->destroy(), CannotModifyDestroyed);
    }
    // The name can still be read once the model is gone, while links to other elements read as
    // empty.
    EXPECT_EQ(survivor->getName(), u"idle");
    EXPECT_THAT(survivor->getContainers(), IsEmpty());
    EXPECT_FALSE(survivor->getParent());
}

TEST_F(Lifetimes, AnObserverMayDropTheVeryHandleThatAnEditWasGiven) {
    ModelElement handle;
    // The lambda captures handle by reference and the edits are passed that same variable, so the
    // first notice empties it in the middle of the call.
    model->addObserver(std::make_shared<Meddler>([&] { handle = {}; }));
    auto& children = top->getContainersMutable();
    auto& generic = dynamic_cast<GenericSequenceInterface&>(*children.getGenericInterface());
    auto& objects = chart->getObjectMapMutable();
    std::function<void()> const edits[] = {
        [&] { children.genericAdd(handle); },       [&] { generic.genericInsert(handle, 0); },
        [&] { generic.genericReplace(handle, 0); }, [&] { generic.genericEnsureAt(handle, 1); },
        [&] { objects.genericAdd(handle); },        [&] { handle->destroy(); },
    };

    for (auto const& edit : edits) {
        // Creation sends notices too, but the assignment comes after them, so handle is filled
        // when the edit starts.
        handle = busy->createIntoContainers(Box::Builder().setPkid(++lastPkid), {});
        edit();
        EXPECT_TRUE(handle.isNull());
        ASSERT_THAT(findFaults(model), IsEmpty());
    }
    // The list starts with idle and busy. Add, insert and ensure-at bring one box each, replace
    // swaps one for another, and the last two edits leave the list alone: 2 + 1 + 1 + 0 + 1 = 5.
    EXPECT_EQ(children.size(), 5u);
}

TEST_F(Lifetimes, AnObserverThatDropsTheEnclosingTransactionCallsTheEditOff) {
    std::optional<Transaction> transaction(model->beginTransaction(false));
    Box const box = add<Box>(top, u"box");
    // Added only after the box exists, because the notice of its creation would already have ended
    // the transaction.
    model->addObserver(std::make_shared<Meddler>([&] { transaction.reset(); }));
    auto& children = top->getContainersMutable();

    EXPECT_REFUSED(children.erase(children.begin() + 1, children.end()), TransactionNotOpen);

    // The box was made inside the transaction, so the rollback takes it away, while busy, which
    // erase was also to remove, stays.
    EXPECT_FALSE(box);
    EXPECT_THAT(children, ElementsAre(idle, busy));
    EXPECT_THAT(findFaults(model), IsEmpty());
}

TEST_F(Lifetimes, AModelThatAnObserverDropsStaysUntilTheEditIsOver) {
    Model const neighbour = Model::createBeside(model, u"neighbour");
    Transition const visitor = Transition::create(neighbour, {});
    visitor->setDstPort(idle->getDefaultInPort());
    model->addObserver(std::make_shared<Meddler>([&] {
        model = {};
        busy = {};
    }));

    busy->destroy();

    EXPECT_FALSE(chart);
    // The neighbour outlives the model, so its transition no longer ends at idle's port but at a
    // proxy.
    EXPECT_TRUE(visitor->getDstPort()->isProxy());
    EXPECT_THAT(findFaults(neighbour), IsEmpty());
}

} // namespace
} // namespace vq_test
