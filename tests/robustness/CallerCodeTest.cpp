// The caller's code that the library runs inside its own operations may read the model, but not change it.

#include <functional>
#include <optional>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Soundness.hpp>
#include <tuple>

namespace vq_test {
namespace {

using testing::ElementsAreArray;

/// Where the library runs code of the caller's.
enum class Place { NOTICE, HOOK, ORDER_AT_FIRST_CALL, ORDER_AT_THIRD_CALL, CONDITION };

class CallerCode;

/// Something that code of the caller's tries, and what the operation around it raises then.
struct Attempt {
    char const* name;
    void (*run)(CallerCode& scene);
    void (*expectEnd)(std::function<void()> const& operation);
};

/// Runs `code` at every call.
class Meddler : public ModelObserver {
public:
    explicit Meddler(std::function<void()> code) : m_code(std::move(code)) {}

private:
    void onModifying(ModelElement const&, unsigned long) override { m_code(); }

    std::function<void()> m_code;
};

/// Runs `code` at the end of its scope.
struct Finally {
    std::function<void()> code;
    ~Finally() { code(); }
};

std::function<void()> const* hookCode = nullptr;

void hook(ElementImpl*, AbstractOwnedCollection*) {
    (*hookCode)();
}

/// In an open transaction, `late` has just joined the top state's children after `idle` and `busy`, and an
/// earlier step of history changed `idle`.
class CallerCode : public ChartFixture, public testing::WithParamInterface<std::tuple<Place, Attempt>> {
public:
    CallerCode() {
        model->setUndoLimit(10);
        idle->setExecutionOrder(1);
        beforeTransaction = ModelState({model}).text;
        transaction.emplace(model->beginTransaction(false));
        late = add(top, u"late");
        before = ModelState({model}).text;
    }

    using ChartFixture::busy;
    using ChartFixture::idle;
    using ChartFixture::model;
    using ChartFixture::start;

    /// Runs the operation of `place`, which runs `code` once, at the call that `place` names.
    void runOperation(Place place, std::function<void()> const& code) {
        int calls = 0;
        std::function<void()> const once = [&, at = place == Place::ORDER_AT_THIRD_CALL ? 3 : 1] {
            if (++calls == at)
                code();
        };
        switch (place) {
        case Place::NOTICE: {
            auto const observer = std::make_shared<Meddler>(once);
            model->addObserver(observer);
            Finally const removed{[&] { model->removeObserver(observer); }};
            idle->setExecutionOrder(7);
            return;
        }
        case Place::HOOK: {
            hookCode = &once;
            ElementImpl::m_callback = &hook;
            Finally const removed{[] { ElementImpl::m_callback = nullptr; }};
            busy->destroy();
            return;
        }
        case Place::ORDER_AT_FIRST_CALL:
        case Place::ORDER_AT_THIRD_CALL:
            children.sort([&](Container const& left, Container const& right) {
                once();
                return left->getName() < right->getName();
            });
            return;
        case Place::CONDITION:
            (void)query::Query<State>(model)
                .where(query::Condition([&](ModelElement const&) {
                    once();
                    return true;
                }))
                .find();
            return;
        }
    }

    /// Reads the children every way there is.
    void readChildren() {
        seen = children.getAllValuesAndProxies();
        auto const& generic = dynamic_cast<GenericSequenceInterface const&>(*children.getGenericInterface());
        for (std::size_t position = 0; position < seen.size(); ++position) {
            EXPECT_EQ(generic.genericIndexOf(seen[position]), static_cast<int>(position));
            EXPECT_TRUE(children.stores(seen[position]));
            EXPECT_EQ(children.at(position), seen[position]);
        }
    }

    /// Undoes and redoes every step, and stores and reloads each chart, all of which must stay sound.
    void expectSoundThroughHistoryAndStorage() {
        ASSERT_THAT(findFaults(model), IsEmpty());
        int steps = 0;
        for (; model->undo(); ++steps)
            ASSERT_THAT(findFaults(model), IsEmpty()) << "after undoing " << steps + 1;
        while (model->redo())
            ASSERT_THAT(findFaults(model), IsEmpty());
        for (std::string const& text : toJson(model)) {
            Model const fresh = Model::create();
            EXPECT_EQ(toJson(io::JSONParser().parse(text, fresh)), text);
            EXPECT_THAT(findFaults(fresh), IsEmpty());
        }
    }

    std::optional<Transaction> transaction;
    State late;
    ElementSequence<Container>& children = top->getContainersMutable();
    std::string beforeTransaction;
    std::string before;
    std::vector<ModelElement> seen;
};

void expectChangeRefused(std::function<void()> const& operation) {
    EXPECT_REFUSED(operation(), CannotModifyDuringNotice);
}

void expectHistoryRefused(std::function<void()> const& operation) {
    EXPECT_REFUSED(operation(), HistoryInsideTransaction);
}

Attempt const attempts[] = {
    {"RenamesAMember", [](CallerCode& scene) { scene.idle->setName(u"renamed"); }, expectChangeRefused},
    {"MovesAMember", [](CallerCode& scene) { scene.late->setParent(scene.idle); }, expectChangeRefused},
    {"DestroysAMember", [](CallerCode& scene) { scene.late->destroy(); }, expectChangeRefused},
    {"PutsAMemberIntoBusy", [](CallerCode& scene) { scene.late->setParent(scene.busy); },
     expectChangeRefused},
    {"PutsBusyIntoAnother", [](CallerCode& scene) { scene.idle->getContainersMutable().add(scene.busy); },
     expectChangeRefused},
    {"AsksAQueryThenRenames",
     [](CallerCode& scene) {
         EXPECT_EQ(query::Query<State>(scene.model).where(State::name() == u"late").find().size(), 1u);
         scene.idle->setName(u"renamed");
     },
     expectChangeRefused},
    {"RepointsATransition",
     [](CallerCode& scene) { scene.start->setSrcPort(scene.late->getDefaultOutPort()); },
     expectChangeRefused},
    {"CreatesAnElement", [](CallerCode& scene) { (void)Box::create(scene.model, {}); }, expectChangeRefused},
    {"SortsTheList",
     [](CallerCode& scene) {
         scene.children.sort([](Container const& left, Container const& right) {
             return left->getPkid() < right->getPkid();
         });
     },
     expectChangeRefused},
    {"ReservesRoomInTheList", [](CallerCode& scene) { scene.children.reserve(64); }, expectChangeRefused},
    {"OpensATransaction",
     [](CallerCode& scene) {
         Transaction inner = scene.model->beginTransaction(false);
         inner.commit();
     },
     expectChangeRefused},
    {"Undoes", [](CallerCode& scene) { scene.model->undo(); }, expectHistoryRefused},
    {"Redoes", [](CallerCode& scene) { scene.model->redo(); }, expectHistoryRefused},
    {"CommitsTheTransactionAroundIt", [](CallerCode& scene) { scene.transaction->commit(); },
     [](std::function<void()> const& operation) { EXPECT_REFUSED(operation(), InnerTransactionOpen); }},
    {"EndsTheTransactionAroundIt", [](CallerCode& scene) { scene.transaction.reset(); },
     [](std::function<void()> const& operation) { EXPECT_REFUSED(operation(), TransactionNotOpen); }},
    {"EndsTheTransactionAroundItThenUndoes",
     [](CallerCode& scene) {
         scene.transaction.reset();
         scene.model->undo();
     },
     expectHistoryRefused},
    {"ReadsTheList", [](CallerCode& scene) { scene.readChildren(); },
     [](std::function<void()> const& operation) { EXPECT_NO_THROW(operation()); }},
};

TEST_P(CallerCode, MayReadTheModelButNotChangeIt) {
    Place const place = std::get<0>(GetParam());
    Attempt const& attempt = std::get<1>(GetParam());
    attempt.expectEnd([&] { runOperation(place, [&] { attempt.run(*this); }); });

    std::string const name = attempt.name;
    if (name.starts_with("EndsTheTransactionAroundIt")) {
        // As the transaction's rollback left it.
        EXPECT_FALSE(late);
        EXPECT_EQ(ModelState({model}).text, beforeTransaction);
    } else if (name == "ReadsTheList") {
        ASSERT_FALSE(seen.empty());
        bool const isOrder = place == Place::ORDER_AT_FIRST_CALL || place == Place::ORDER_AT_THIRD_CALL;
        if (isOrder) { // The order sees the list as it stood before the sort, which then sorts it.
            EXPECT_THAT(seen, ElementsAre(idle, busy, late));
            EXPECT_THAT(children, ElementsAre(busy, idle, late));
        } else {
            EXPECT_THAT(children, ElementsAreArray(seen));
        }
    } else {
        EXPECT_EQ(ModelState({model}).text, before);
    }
    if (transaction && transaction->isOpen())
        transaction->commit();
    expectSoundThroughHistoryAndStorage();
}

std::string caseName(testing::TestParamInfo<std::tuple<Place, Attempt>> const& info) {
    static char const* const places[] = {"InANotice", "InTheInvalidationHook", "InAnOrderAtItsFirstCall",
                                         "InAnOrderAtItsThirdCall", "InAQueryCondition"};
    return std::string(std::get<1>(info.param).name) + places[static_cast<int>(std::get<0>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, CallerCode,
                         testing::Combine(testing::Values(Place::NOTICE, Place::HOOK,
                                                          Place::ORDER_AT_FIRST_CALL,
                                                          Place::ORDER_AT_THIRD_CALL, Place::CONDITION),
                                          testing::ValuesIn(attempts)),
                         caseName);

using CallerCodeReads = ChartFixture;

TEST_F(CallerCodeReads, AQueryConditionFindsWhatAStoredProxyStandsFor) {
    Transition const later = connect(busy->getDefaultOutPort(), idle->getDefaultInPort(), u"later");
    InPort const port = idle->getDefaultInPort();
    later->basicSetDstPort(proxyFor(port));
    EXPECT_THAT(query::Query<Transition>(model).where(Transition::dstPort() == port).find(),
                ElementsAre(later));
}

TEST_F(CallerCodeReads, ALoopOverAViewEndsAfterItsMembersWhenTheListBehindItGrows) {
    auto const first = cast<Data>(top->createIntoSymbols(Data::Builder().setName(u"first"), {}));
    auto const second = cast<Data>(top->createIntoSymbols(Data::Builder().setName(u"second"), {}));
    std::vector<Data> visited;
    for (Data const data : top->getData()) {
        visited.push_back(data);
        if (visited.size() > 3)
            break;
        if (visited.size() == 1)
            top->createIntoSymbols(Event::Builder().setName(u"event"), {});
        else
            top->createIntoSymbols(Data::Builder().setName(u"third"), {});
    }
    EXPECT_THAT(visited, ElementsAre(first, second));
}

} // namespace
} // namespace vq_test
