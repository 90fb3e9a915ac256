// The caller's code that the library runs inside its own operations may read the model, but not change it.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Soundness.hpp>
#include <tuple>

namespace vq_test {
namespace {

using testing::ElementsAreArray;

/// Where the library runs code of the caller's.
enum class Place {
    NOTICE,
    HOOK,
    ORDER_AT_FIRST_CALL,
    ORDER_AT_THIRD_CALL,
    ORDER_OF_A_LIST_WITHOUT_OWNER,
    CONDITION,
    FILTER_IN_A_READ,
    FILTER_IN_AN_ADDITION,
    FILTER_IN_A_REMOVAL,
    FILTER_IN_A_CLEAR,
    FILTER_IN_AN_ITERATION,
    FILTER_IN_A_CONTAINS,
    KEY_IN_AN_INSERT,
    KEY_IN_A_FIND,
    KEY_IN_A_REPLACEMENT,
    KEY_IN_A_GENERIC_REMOVE,
    NOTICE_DURING_A_LOAD,
    DESTRUCTOR_OF_A_REMOVED_OBSERVER,
};

char const* const placeNames[] = {
    "InANotice",
    "InTheInvalidationHook",
    "InAnOrderAtItsFirstCall",
    "InAnOrderAtItsThirdCall",
    "InTheOrderOfAListWithoutOwner",
    "InAQueryCondition",
    "InAViewsFilterWhileItIsRead",
    "InAViewsFilterWhileItAdds",
    "InAViewsFilterWhileItRemoves",
    "InAViewsFilterWhileItClears",
    "InAViewsFilterWhileItIsIterated",
    "InAViewsFilterWhileItIsAskedWhetherItContains",
    "InAMapsKeyFunctionWhileItInserts",
    "InAMapsKeyFunctionWhileItFinds",
    "InAMapsKeyFunctionWhileItReplaces",
    "InAMapsKeyFunctionWhileItRemovesGenerically",
    "InANoticeDuringALoad",
    "InTheDestructorOfAnObserverThatRemovedItself",
};

/// Whether the operation of `place` only reads.
bool onlyReads(Place place) {
    return place == Place::CONDITION || place == Place::FILTER_IN_A_READ ||
           place == Place::FILTER_IN_AN_ITERATION || place == Place::FILTER_IN_A_CONTAINS ||
           place == Place::KEY_IN_A_FIND;
}

bool sorts(Place place) {
    return place == Place::ORDER_AT_FIRST_CALL || place == Place::ORDER_AT_THIRD_CALL ||
           place == Place::ORDER_OF_A_LIST_WITHOUT_OWNER;
}

/// How the operation around an attempt ends.
enum class End {
    CHANGE_REFUSED,     ///< `CannotModifyDuringNotice`
    HISTORY_REFUSED,    ///< `HistoryInsideTransaction`
    INNER_SCOPE_OPEN,   ///< `InnerTransactionOpen`
    SCOPE_ENDED,        ///< `TransactionNotOpen`, and the model is as the rollback left it.
    WHAT_WAS_THROWN,    ///< The caller's own exception.
    AS_IT_WOULD,        ///< The operation goes through, having read what it read.
    AS_ITS_OWN_CHANGES, ///< Refused as a change, unless the operation only reads.
    MEMBER_GONE,        ///< `PositionOutOfRange`: a loop reads a member once the model has closed.
};

class CallerCode;

/// Something that code of the caller's tries.
struct Attempt {
    char const* name;
    void (*run)(CallerCode& scene);
    End end;
    bool needsTransaction = false;
    bool dropsTheModel = false; ///< Lets go of the last handle to the model, which then closes.
};

/// An exception of the caller's own.
struct Thrown : std::runtime_error {
    Thrown() : std::runtime_error("thrown") {}
};

/// Runs `code` at every notice of a creation or a change.
class Meddler : public ModelObserver {
public:
    explicit Meddler(std::function<void()> code) : m_code(std::move(code)) {}

private:
    void onCreated(ModelElement const&) override { m_code(); }
    void onModifying(ModelElement const&, unsigned long) override { m_code(); }

    std::function<void()> m_code;
};

/// Removes itself at its first notice, and runs `code` when it dies. What that raises is kept in `caught`,
/// since a destructor cannot raise it.
class Leaver : public ModelObserver, public std::enable_shared_from_this<Leaver> {
public:
    Leaver(Model model, std::function<void()> code, std::exception_ptr& caught)
        : m_model(std::move(model)), m_code(std::move(code)), m_caught(caught) {}

    ~Leaver() override {
        try {
            m_code();
        } catch (...) {
            m_caught = std::current_exception();
        }
    }

private:
    void onModifying(ModelElement const&, unsigned long) override {
        m_model->removeObserver(shared_from_this());
    }

    Model m_model;
    std::function<void()> m_code;
    std::exception_ptr& m_caught;
};

/// Runs `code` at the end of its scope.
struct Finally {
    std::function<void()> code;
    ~Finally() { code(); }
};

using HookCode = std::function<void(ModelElement::Impl& element)>;

HookCode const* hookCode = nullptr;

void hook(ElementImpl* element, AbstractOwnedCollection*) {
    (*hookCode)(*static_cast<ModelElement::Impl*>(element));
}

/// While it stands, the invalidation hook runs `code` with the element at each of its calls.
class Hooked {
public:
    explicit Hooked(HookCode code)
        : m_code(std::move(code)),
          m_outerCode(std::exchange(hookCode, &m_code)),
          m_outerHook(std::exchange(ElementImpl::m_callback, &hook)) {}
    Hooked(Hooked const&) = delete;
    Hooked& operator=(Hooked const&) = delete;

    ~Hooked() {
        hookCode = m_outerCode;
        ElementImpl::m_callback = m_outerHook;
    }

private:
    HookCode m_code;
    HookCode const* m_outerCode;
    decltype(ElementImpl::m_callback) m_outerHook;
};

/// The text of a chart in a model of its own: a top state that holds another.
std::string textOfAChartElsewhere() {
    Model const other = Model::create();
    Chart const chart = Chart::create(other, {});
    ExclusiveState::Builder builder;
    builder.setName(u"elsewhere").setChart(chart).setModel(other);
    auto const top = cast<State>(builder.create({}));
    chart->setTopVirtualState(top);
    top->createIntoContainers(ExclusiveState::Builder().setName(u"inside").setChart(chart), {});
    return toJson(chart);
}

using StateView = SubsettedElementSet<State, ElementSequence<Container>>;
using StateMap = ElementMap<unsigned, Container>;

/// `late` has just joined the top state's children after `idle` and `busy`, beside `spare`, which lies in no
/// state, and an earlier step of history changed `idle`. All of it in an open transaction, or not.
///
/// The top state's children have a copy that belongs to no model, a view whose filter passes all and a map
/// of the caller's, which files them by the length of their names and holds `idle`.
class CallerCode : public ChartFixture, public testing::WithParamInterface<std::tuple<Place, Attempt, bool>> {
public:
    CallerCode() {
        model->setUndoLimit(10);
        idle->setExecutionOrder(1);
        beforeTransaction = ModelState({model}).text;
        if (std::get<2>(GetParam()))
            transaction.emplace(model->beginTransaction(false));
        late = add(top, u"late");
        ExclusiveState::Builder builder;
        builder.setName(u"spare").setModel(model);
        spare = cast<State>(builder.create({}));
        copy.copyContents(children);
        map.insert(idle);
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
        auto const order = [&](Container const& left, Container const& right) {
            once();
            return left->getName() < right->getName();
        };
        auto const passOn = [&](std::function<void()>& slot, auto const& operation) {
            slot = once;
            Finally const cleared{[&] { slot = nullptr; }};
            operation();
        };
        auto const heard = [&](auto const& operation) {
            auto const observer = std::make_shared<Meddler>(once);
            model->addObserver(observer);
            Finally const removed{[&] {
                if (model)
                    model->removeObserver(observer);
            }};
            operation();
        };
        switch (place) {
        case Place::NOTICE:
            return heard([&] { idle->setExecutionOrder(7); });
        case Place::HOOK: {
            Hooked const hooked{[&](ModelElement::Impl&) { once(); }};
            busy->destroy();
            return;
        }
        case Place::ORDER_AT_FIRST_CALL:
        case Place::ORDER_AT_THIRD_CALL:
            children.sort(order);
            return;
        case Place::ORDER_OF_A_LIST_WITHOUT_OWNER:
            copy.sort(order);
            return;
        case Place::CONDITION:
            (void)query::Query<State>(model)
                .where(query::Condition([&](ModelElement const&) {
                    once();
                    return true;
                }))
                .find();
            return;
        case Place::FILTER_IN_A_READ:
            return passOn(filterCode, [&] { (void)view.size(); });
        case Place::FILTER_IN_AN_ADDITION:
            return passOn(filterCode, [&] { view.add(spare); });
        case Place::FILTER_IN_A_REMOVAL:
            return passOn(filterCode, [&] { view.remove(late); });
        case Place::FILTER_IN_A_CLEAR:
            return passOn(filterCode, [&] { view.clear(); });
        case Place::FILTER_IN_AN_ITERATION:
            return passOn(filterCode, [&] {
                for (State const& state : view)
                    (void)state;
            });
        case Place::FILTER_IN_A_CONTAINS:
            return passOn(filterCode, [&] { (void)view.contains(late); });
        case Place::KEY_IN_AN_INSERT:
            return passOn(keyCode, [&] { map.insert(spare); });
        case Place::KEY_IN_A_FIND:
            return passOn(keyCode, [&] { (void)map.findElement(idle); });
        case Place::KEY_IN_A_REPLACEMENT:
            return passOn(keyCode, [&] { map.insert(late, CollisionResolution::REPLACE_EXISTING); });
        case Place::KEY_IN_A_GENERIC_REMOVE:
            return passOn(keyCode, [&] { map.getGenericInterface()->genericRemove(idle); });
        case Place::NOTICE_DURING_A_LOAD:
            // The load holds the model that it is given, whatever the caller's code does with its own handle.
            return heard([&, loading = model] { (void)io::JSONParser().parse(textElsewhere, loading); });
        case Place::DESTRUCTOR_OF_A_REMOVED_OBSERVER:
            return runInADestructor(code);
        }
    }

    /// The operation that an observer hears of drops the last handle to it, so that `code` runs in its
    /// destructor. What `code` raised comes after what the operation raises, for the table to see.
    void runInADestructor(std::function<void()> const& code) {
        std::exception_ptr caught;
        auto observer = std::make_shared<Leaver>(model, code, caught);
        std::weak_ptr<Leaver> const watched = observer;
        model->addObserver(std::move(observer));
        Finally const removed{[&] {
            if (auto const left = watched.lock(); left && model)
                model->removeObserver(left);
        }};
        try {
            idle->setExecutionOrder(7);
        } catch (...) {
            if (!caught)
                throw;
        }
        if (caught)
            std::rethrow_exception(caught);
    }

    /// The model after the operation of `place` with no code of the caller's: only a destructor's code
    /// cannot call it off.
    std::string expectedAfterRefusal(Place place) {
        if (place != Place::DESTRUCTOR_OF_A_REMOVED_OBSERVER)
            return before;
        Transaction const undone = model->beginTransaction(false);
        idle->setExecutionOrder(7);
        return ModelState({model}).text;
    }

    /// The model after the operation of `place`, which only reads or loads, has gone through.
    std::string expectedAfterReading(Place place) {
        if (place != Place::NOTICE_DURING_A_LOAD)
            return before;
        Transaction const undone = model->beginTransaction(false);
        (void)io::JSONParser().parse(textElsewhere, model);
        return ModelState({model}).text;
    }

    /// Lets go of the test's last handle to the model, and reads the model all the same, which stays open
    /// while the caller's code runs.
    void dropTheModel() {
        Model::Impl& impl = *model;
        model = {};
        for (ModelElement const& element : impl.getElements())
            (void)describe(element);
        EXPECT_EQ(impl.findElement(idle->getUuid()), idle);
        EXPECT_TRUE(idle.isLive());
        // `late` is found while it lives, and not once a rollback has taken it back.
        EXPECT_EQ(impl.findElement(late->getUuid()).isNull(), !late);
    }

    /// The list that the operation of `place` works on.
    ElementSequence<Container>& list() {
        return std::get<0>(GetParam()) == Place::ORDER_OF_A_LIST_WITHOUT_OWNER ? copy : children;
    }

    /// Reads the list every way there is.
    void readList() {
        ElementSequence<Container>& read = list();
        seen = read.getAllValuesAndProxies();
        auto const& generic = dynamic_cast<GenericSequenceInterface const&>(*read.getGenericInterface());
        for (std::size_t position = 0; position < seen.size(); ++position) {
            EXPECT_EQ(generic.genericIndexOf(seen[position]), static_cast<int>(position));
            EXPECT_TRUE(read.stores(seen[position]));
            EXPECT_EQ(read.at(position), seen[position]);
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
    State spare;
    ElementSequence<Container>& children = top->getContainersMutable();
    ElementSequence<Container> copy{nullptr, false, Container::Meta::containers(), nullptr};
    std::function<void()> filterCode;
    StateView view{top.get(), Container::Meta::containers(), children, [this](ModelElement const&) {
                       if (filterCode)
                           filterCode();
                       return true;
                   }};
    std::function<void()> keyCode;
    StateMap map{{},
                 [this](Container::Impl* container) {
                     if (keyCode)
                         keyCode();
                     return static_cast<unsigned>(container->getName().size());
                 },
                 chart.get(),
                 Chart::Meta::objectMap(),
                 nullptr};
    std::string const chartText = toJson(chart);
    std::string const textElsewhere = textOfAChartElsewhere();
    std::string beforeTransaction;
    std::string before;
    std::vector<ModelElement> seen;
};

Attempt const attempts[] = {
    {"RenamesAMember", [](CallerCode& scene) { scene.idle->setName(u"renamed"); }, End::CHANGE_REFUSED},
    {"MovesAMember", [](CallerCode& scene) { scene.late->setParent(scene.idle); }, End::CHANGE_REFUSED},
    {"DestroysAMember", [](CallerCode& scene) { scene.late->destroy(); }, End::CHANGE_REFUSED},
    {"PutsAMemberIntoBusy", [](CallerCode& scene) { scene.late->setParent(scene.busy); },
     End::CHANGE_REFUSED},
    {"PutsBusyIntoAnother", [](CallerCode& scene) { scene.idle->getContainersMutable().add(scene.busy); },
     End::CHANGE_REFUSED},
    {"AsksAQueryThenRenames",
     [](CallerCode& scene) {
         EXPECT_EQ(query::Query<State>(scene.model).where(State::name() == u"late").find().size(), 1u);
         scene.idle->setName(u"renamed");
     },
     End::CHANGE_REFUSED},
    {"RepointsATransition",
     [](CallerCode& scene) { scene.start->setSrcPort(scene.late->getDefaultOutPort()); },
     End::CHANGE_REFUSED},
    {"CreatesAnElement", [](CallerCode& scene) { (void)Box::create(scene.model, {}); }, End::CHANGE_REFUSED},
    {"LoadsAChart", [](CallerCode& scene) { (void)io::JSONParser().parse(scene.chartText, scene.model); },
     End::CHANGE_REFUSED},
    {"SortsTheList",
     [](CallerCode& scene) {
         scene.list().sort([](Container const& left, Container const& right) {
             return left->getPkid() < right->getPkid();
         });
     },
     End::CHANGE_REFUSED},
    {"ReservesRoomInTheList", [](CallerCode& scene) { scene.list().reserve(64); }, End::CHANGE_REFUSED},
    {"AddsToTheList", [](CallerCode& scene) { scene.list().add(scene.spare); }, End::CHANGE_REFUSED},
    {"RunsTheSameOperationAgain",
     [](CallerCode& scene) { scene.runOperation(std::get<0>(scene.GetParam()), [] {}); },
     End::AS_ITS_OWN_CHANGES},
    {"OpensATransaction",
     [](CallerCode& scene) {
         Transaction inner = scene.model->beginTransaction(false);
         inner.commit();
     },
     End::CHANGE_REFUSED},
    {"Undoes", [](CallerCode& scene) { scene.model->undo(); }, End::HISTORY_REFUSED},
    {"Redoes", [](CallerCode& scene) { scene.model->redo(); }, End::HISTORY_REFUSED},
    {"CommitsTheTransactionAroundIt", [](CallerCode& scene) { scene.transaction->commit(); },
     End::INNER_SCOPE_OPEN, true},
    {"EndsTheTransactionAroundIt", [](CallerCode& scene) { scene.transaction.reset(); }, End::SCOPE_ENDED,
     true},
    {"EndsTheTransactionAroundItThenUndoes",
     [](CallerCode& scene) {
         scene.transaction.reset();
         scene.model->undo();
     },
     End::HISTORY_REFUSED, true},
    {"Throws", [](CallerCode&) { throw Thrown(); }, End::WHAT_WAS_THROWN},
    {"ReadsTheList", [](CallerCode& scene) { scene.readList(); }, End::AS_IT_WOULD},
    {"DropsTheModel", [](CallerCode& scene) { scene.dropTheModel(); }, End::AS_IT_WOULD, false, true},
    {"EndsTheTransactionAroundItThenDropsTheModel",
     [](CallerCode& scene) {
         scene.transaction.reset();
         scene.dropTheModel();
     },
     End::SCOPE_ENDED, true, true},
};

TEST_P(CallerCode, MayReadTheModelButNotChangeIt) {
    Place const place = std::get<0>(GetParam());
    Attempt const& attempt = std::get<1>(GetParam());
    std::string const afterRefusal = expectedAfterRefusal(place);
    std::string const afterReading = expectedAfterReading(place);
    End end = attempt.end != End::AS_ITS_OWN_CHANGES ? attempt.end
              : onlyReads(place)                     ? End::AS_IT_WOULD
                                                     : End::CHANGE_REFUSED;
    // Each step of a loop is an operation of its own, so outside a transaction the model closes as the first
    // step returns, and the loop's body then reads where the list has emptied.
    if (place == Place::FILTER_IN_AN_ITERATION && attempt.dropsTheModel && end == End::AS_IT_WOULD &&
        !std::get<2>(GetParam()))
        end = End::MEMBER_GONE;
    auto const operation = [&] { runOperation(place, [&] { attempt.run(*this); }); };
    switch (end) {
    case End::CHANGE_REFUSED:
        EXPECT_REFUSED(operation(), CannotModifyDuringNotice);
        break;
    case End::HISTORY_REFUSED:
        EXPECT_REFUSED(operation(), HistoryInsideTransaction);
        break;
    case End::INNER_SCOPE_OPEN:
        EXPECT_REFUSED(operation(), InnerTransactionOpen);
        break;
    case End::SCOPE_ENDED:
        EXPECT_REFUSED(operation(), TransactionNotOpen);
        break;
    case End::WHAT_WAS_THROWN:
        EXPECT_THROW(operation(), Thrown);
        break;
    case End::AS_IT_WOULD:
    case End::AS_ITS_OWN_CHANGES:
        EXPECT_NO_THROW(operation());
        break;
    case End::MEMBER_GONE:
        EXPECT_REFUSED(operation(), PositionOutOfRange);
        break;
    }

    if (attempt.dropsTheModel) {
        // The model closes once nothing holds it open: after the operation, or the transaction around it.
        EXPECT_EQ(static_cast<bool>(idle), transaction && transaction->isOpen());
        transaction.reset();
        EXPECT_FALSE(idle);
        EXPECT_FALSE(late);
        return;
    }
    if (std::string(attempt.name).starts_with("EndsTheTransactionAroundIt")) {
        // As the transaction's rollback left it.
        EXPECT_FALSE(late);
        EXPECT_EQ(ModelState({model}).text, beforeTransaction);
    } else if (std::string(attempt.name) == "ReadsTheList") {
        // The code reads the list as it stood: before the operation, or for the hook, once busy has left it.
        std::vector<ModelElement> const stood = place == Place::HOOK
                                                    ? std::vector<ModelElement>{idle, late}
                                                    : std::vector<ModelElement>{idle, busy, late};
        EXPECT_EQ(seen, stood);
        if (sorts(place)) {
            EXPECT_THAT(list(), ElementsAre(busy, idle, late));
        } else if (onlyReads(place) || place == Place::NOTICE_DURING_A_LOAD) {
            EXPECT_EQ(ModelState({model}).text, afterReading);
        }
    } else if (end != End::AS_IT_WOULD) {
        EXPECT_EQ(ModelState({model}).text, afterRefusal);
    } else {
        EXPECT_EQ(ModelState({model}).text, afterReading);
    }
    if (transaction && transaction->isOpen())
        transaction->commit();
    expectSoundThroughHistoryAndStorage();
}

std::string caseName(testing::TestParamInfo<std::tuple<Place, Attempt, bool>> const& info) {
    auto const& [place, attempt, inTransaction] = info.param;
    return std::string(attempt.name) + placeNames[static_cast<int>(place)] +
           (inTransaction ? "InATransaction" : "");
}

/// Every attempt at every place, in a transaction and, unless it needs one, outside any.
std::vector<std::tuple<Place, Attempt, bool>> everyCase() {
    std::vector<std::tuple<Place, Attempt, bool>> cases;
    for (int place = 0; place <= static_cast<int>(Place::DESTRUCTOR_OF_A_REMOVED_OBSERVER); ++place)
        for (Attempt const& attempt : attempts)
            for (bool const inTransaction : {true, false})
                if (inTransaction || !attempt.needsTransaction)
                    cases.emplace_back(static_cast<Place>(place), attempt, inTransaction);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, CallerCode, testing::ValuesIn(everyCase()), caseName);

using CallerCodeReads = ChartFixture;

TEST_F(CallerCodeReads, AQueryConditionFindsWhatAStoredProxyStandsFor) {
    Transition const later = connect(busy->getDefaultOutPort(), idle->getDefaultInPort(), u"later");
    InPort const port = idle->getDefaultInPort();
    later->basicSetDstPort(proxyFor(port));
    EXPECT_THAT(query::Query<Transition>(model).where(Transition::dstPort() == port).find(),
                ElementsAre(later));
}

TEST_F(CallerCodeReads, TheOrderOfAListWithoutOwnerChangesNoModelThatItsElementsBelongTo) {
    Model const other = Model::create();
    State const stranger = ExclusiveState::create(other, {});
    ElementSequence<State> list(nullptr, false, Container::Meta::containers(), nullptr);
    for (State const& state : {idle, stranger, busy})
        list.add(state);
    for (State const& renamed : {stranger, busy}) {
        auto const renaming = [&](State const&, State const&) {
            renamed->setName(u"renamed");
            return false;
        };
        EXPECT_REFUSED(list.sort(renaming), CannotModifyDuringNotice);
        EXPECT_NE(renamed->getName(), u"renamed");
    }
    EXPECT_THAT(list, ElementsAre(idle, stranger, busy));
}

TEST_F(CallerCodeReads, TheOrderOfAListWithoutOwnerKeepsTheModelsOfItsElementsOpenUntilTheSortEnds) {
    std::optional<Model> other = Model::create();
    State const stranger = ExclusiveState::create(*other, {});
    ElementSequence<State> list(nullptr, false, Container::Meta::containers(), nullptr);
    for (State const& state : {top, stranger, idle, busy})
        list.add(state);
    int calls = 0;
    list.sort([&](State const& left, State const& right) {
        if (++calls == 1) {
            model = {};
            other.reset();
        }
        EXPECT_TRUE(left.isLive() && right.isLive()) << "at call " << calls;
        return left->getName() < right->getName();
    });
    EXPECT_GT(calls, 3);
    EXPECT_THAT(list, ElementsAre(stranger, busy, idle, top));
    EXPECT_FALSE(idle.isLive());
    EXPECT_FALSE(stranger.isLive());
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

TEST_F(CallerCodeReads, ALoopOverAViewWhoseFilterClosesTheModelReadsNoFurtherMember) {
    State const spare = add(top, u"spare");
    int calls = 0;
    StateView const view{top.get(), Container::Meta::containers(), top->getContainersMutable(),
                         [&](ModelElement const&) {
                             if (++calls == 2)
                                 model = {};
                             return true;
                         }};
    std::vector<State> visited;
    EXPECT_REFUSED(
        [&] {
            for (State const& state : view)
                visited.push_back(state);
        }(),
        PositionOutOfRange);
    EXPECT_THAT(visited, ElementsAre(idle));
    EXPECT_THAT(top->getContainers(), IsEmpty());
    EXPECT_FALSE(spare.isLive());
}

/// A view of the top state's children whose filter lets go of the test's last handle to the model at the call
/// that the row names, in a loop of the row's form.
struct ClosingLoop {
    char const* name;
    int closingCall;
    bool takesTheEndFirst;
};

class ALoopOverAView : public ChartFixture, public testing::WithParamInterface<ClosingLoop> {};

TEST_P(ALoopOverAView, EndsOnceItsFilterHasClosedTheModel) {
    add(top, u"spare");
    int calls = 0;
    StateView const view{top.get(), Container::Meta::containers(), top->getContainersMutable(),
                         [&](ModelElement const&) {
                             if (++calls == GetParam().closingCall)
                                 model = {};
                             return true;
                         }};
    // The loop reads no member, and stops at a bound, so that one that would never end fails instead.
    constexpr int bound = 100;
    int steps = 0;
    auto const loop = [&](StateView::const_iterator position, StateView::const_iterator const& end) {
        for (; position != end && steps < bound; ++position)
            ++steps;
    };
    if (GetParam().takesTheEndFirst) {
        StateView::const_iterator const end = view.end();
        loop(view.begin(), end);
    } else {
        StateView::const_iterator const begin = view.begin();
        loop(begin, view.end());
    }
    EXPECT_LT(steps, bound);
    EXPECT_GE(calls, GetParam().closingCall);
    EXPECT_FALSE(idle.isLive());
}

INSTANTIATE_TEST_SUITE_P(Loops, ALoopOverAView,
                         testing::Values(ClosingLoop{"ClosingAtTheFirstCall", 1, false},
                                         ClosingLoop{"ClosingAtTheSecondCall", 2, false},
                                         ClosingLoop{"ClosingAtTheThirdCall", 3, false},
                                         ClosingLoop{"TakingTheEndFirstClosingAtTheSecondCall", 2, true}),
                         [](auto const& info) { return std::string(info.param.name); });

/// Collections without an owner, over the top state's children, that only an observer of their model keeps,
/// so that they go when it closes. What the observer saw of the list then is in `seen`.
struct Unowned {
    ElementSequence<Container> list{nullptr, false, Container::Meta::containers(), nullptr};
    StateView view{nullptr, Container::Meta::containers(), list, [this](ModelElement const&) {
                       code();
                       return isPassing;
                   }};
    StateMap map{{},
                 [this](Container::Impl* container) {
                     code();
                     return static_cast<unsigned>(container->getName().size());
                 },
                 nullptr,
                 Chart::Meta::objectMap(),
                 nullptr};
    std::function<void()> code = [] {};
    bool isPassing = true; ///< What the view's filter answers.
};

class Keeper : public ModelObserver {
public:
    Keeper(std::unique_ptr<Unowned> kept, std::vector<ModelElement>& seen)
        : kept(std::move(kept)), m_seen(seen) {}
    ~Keeper() override { m_seen = kept->list.getAllValuesAndProxies(); }

    std::unique_ptr<Unowned> kept;

private:
    std::vector<ModelElement>& m_seen;
};

/// An operation on such collections, whose code lets go of the last handle to the model at its first call.
/// Once the operation returns, the model closes and takes the collections with it, so nothing may read them
/// after.
struct UnownedOperation {
    char const* name;
    void (*run)(Unowned& kept);
    std::vector<int> seenOrder; ///< What the observer sees of the list, as positions of its children.
};

class ACollectionWithoutOwner : public ChartFixture, public testing::WithParamInterface<UnownedOperation> {};

TEST_P(ACollectionWithoutOwner, KeepsTheModelsOpenUntilItsOperationEnds) {
    std::vector<State> const children = {idle, busy, add(top, u"late")};
    std::vector<ModelElement> seen;
    auto keeper = std::make_shared<Keeper>(std::make_unique<Unowned>(), seen);
    Unowned& kept = *keeper->kept;
    for (State const& child : children)
        kept.list.add(child);
    kept.code = [&, calls = 0]() mutable {
        if (++calls == 1)
            model = {};
        EXPECT_TRUE(idle.isLive()) << "at call " << calls;
    };
    model->addObserver(std::move(keeper));
    GetParam().run(kept);
    EXPECT_FALSE(idle.isLive());
    std::vector<ModelElement> expected;
    for (int const position : GetParam().seenOrder)
        expected.push_back(children[position]);
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ACollectionWithoutOwner,
    testing::Values(
        UnownedOperation{"Sort",
                         [](Unowned& kept) {
                             kept.list.sort([&](Container const& left, Container const& right) {
                                 kept.code();
                                 return left->getName() < right->getName();
                             });
                         },
                         {1, 0, 2}},
        UnownedOperation{"MapInsert", [](Unowned& kept) { kept.map.insert(kept.list.at(0)); }, {0, 1, 2}},
        UnownedOperation{
            "MapFind", [](Unowned& kept) { std::ignore = kept.map.findElement(kept.list.at(0)); }, {0, 1, 2}},
        UnownedOperation{"ViewSize", [](Unowned& kept) { std::ignore = kept.view.size(); }, {0, 1, 2}},
        // A filter that passes nothing has the step read the list after each call.
        UnownedOperation{"ViewStep",
                         [](Unowned& kept) {
                             kept.isPassing = false;
                             std::ignore = kept.view.begin();
                         },
                         {0, 1, 2}},
        UnownedOperation{
            "ViewRemoval", [](Unowned& kept) { kept.view.remove(cast<State>(kept.list.at(1))); }, {0, 2}}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(CallerCodeReads, AnInvalidationHookFindsNothingInAModelThatCloses) {
    boost::uuids::uuid const uuid = busy->getUuid();
    int calls = 0;
    {
        Hooked const hooked{[&](ModelElement::Impl& element) {
            ++calls;
            Model::Impl const& closing = element.model();
            std::vector<ModelElement> const elements = closing.getElements();
            for (ModelElement const& listed : elements)
                (void)describe(listed);
            EXPECT_THAT(elements, IsEmpty());
            EXPECT_TRUE(closing.findElement(uuid).isNull());
        }};
        model = {};
    }
    EXPECT_GT(calls, 0);
    // Nor once it is closed, through an element that outlived it.
    EXPECT_THAT(idle->model().getElements(), IsEmpty());
    EXPECT_TRUE(idle->model().findElement(uuid).isNull());
}

TEST_F(CallerCodeReads, ANoticeMayEndALargeTransactionOfAModelWithoutHistory) {
    ASSERT_EQ(model->getUndoLimit(), 0u);
    std::string const before = ModelState({model}).text;
    std::optional<Transaction> transaction;
    transaction.emplace(model->beginTransaction(false));
    // So many changes that the log, with no history to keep them for, gives back memory when they go.
    for (int round = 0; round < 300; ++round)
        idle->setName(round % 2 == 0 ? u"even" : u"odd");
    model->addObserver(std::make_shared<Meddler>([&] { transaction.reset(); }));
    EXPECT_REFUSED(idle->setName(u"last"), TransactionNotOpen);
    EXPECT_EQ(ModelState({model}).text, before);
}

} // namespace
} // namespace vq_test
