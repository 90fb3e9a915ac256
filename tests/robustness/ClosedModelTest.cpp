// A model closes when its last handle goes, and an element that outlives it still reaches it. Such a model
// answers as an empty model with no history: whatever is reached through it answers, or refuses with a clear
// error, and every loop over its collections ends.

#include <functional>
#include <memory>
#include <string>
#include <support/ChartFixture.hpp>
#include <support/ModelState.hpp>
#include <support/Refusal.hpp>
#include <support/Soundness.hpp>
#include <support/Values.hpp>
#include <tuple>
#include <utility>
#include <vector>

namespace vq_test {
namespace {

using rq::zero::io::JSONParser;
using rq::zero::io::JSONSerializer;
using rq::zero::io::SerializationOutput;

/// When the call is made: once the model has closed, or in the destructor of an observer that the close lets
/// go of.
enum class Moment { AFTER_THE_CLOSE, WHILE_IT_CLOSES };

// A bool would also fit the overload for integral types, but a plain function wins over a template
// on an equal match. So truth values read "true" and "false" instead of "1" and "0".
std::string said(bool answer) {
    return answer ? "true" : "false";
}

// Takes counts, positions and limits of whatever integral type a call returns. CountsTheSubstates
// shows the difference from a bool: it expects "false, 0", since its second function returns a
// number.
std::string said(std::integral auto answer) {
    return std::to_string(answer);
}

// The quotes make an empty name visible as "" in an expected text. A u16string is also a range,
// and this overload keeps it from being printed as a list of character codes.
std::string said(std::u16string const& answer) {
    return '"' + ux::i18n::ustring_to_printable_utf8(answer) + '"';
}

/// "null", or the element's class and name, after "gone" once its model has let go of it, or "proxy".
template <class T>
std::string said(ElementHandle<T> const& answer) {
    // The checks below and describe work on the general ModelElement, so one body serves handles
    // of each element class.
    ModelElement const element = internal::knownAs<ModelElement>(answer);
    // This must ask isNull() and not test the handle as a bool. A handle to an element of a closed
    // model converts to false although it still points at something, as SaysThatItIsGone shows, so
    // a bool test would print "null" for it.
    if (element.isNull())
        return "null";
    // Validity is asked before isProxy(), because a proxy of the closed model is both gone and a
    // proxy. `dangling` therefore reads "gone ExclusiveState", while a proxy held by the open
    // neighbour reads "proxy ContainerInPort". An element of an open model gets no prefix.
    return (!element->isValid() ? "gone " : element->isProxy() ? "proxy " : "") + describe(element);
}

// Walking a map yields pairs. This overload lets the range overload below print a map like a list.
template <class K, class V>
std::string said(std::pair<K const, V> const& entry) {
    // The key is dropped, so a map that holds `idle` under 4 prints as [gone ExclusiveState idle].
    // Rows that care about a key look it up themselves.
    return said(entry.second);
}

/// What a loop over `range` visits, or "endless" once it passes more than there ever was.
template <class Range>
std::string said(Range const& range) requires std::ranges::range<Range> {
    std::string text = "[";
    // Counts the elements visited, and serves both the limit and the separator. The 21st step
    // gives up, which is far beyond the few elements that the scene holds, so a loop that never
    // meets its end fails the comparison instead of hanging the test.
    int steps = 0;
    for (auto it = range.begin(), end = range.end(); it != end; ++it) {
        if (++steps > 20)
            return "endless";
        // The separator goes before each element but the first. With two elements, step 1 adds "a"
        // and step 2 adds ", b", which gives "[a, b]".
        text += (steps > 1 ? ", " : "") + said(*it);
    }
    return text + ']';
}

/// Each answer as above, one after another.
template <class... Answers>
std::string said(Answers const&... answers) requires(sizeof...(Answers) > 1) {
    // Needs at least two answers: a single one must go to the overloads above, and without the
    // constraint an unsupported type would match this template and call itself for ever.
    std::string text;
    // Empty for the first answer only. The exchange in the fold hands out the old value and leaves
    // ", " behind, and the comma fold runs from left to right, so said(0, true) gives "0, true".
    char const* separator = "";
    ((text += std::exchange(separator, ", ") + said(answers)), ...);
    return text;
}

/// Lives only in the model's list of observers, and runs `call` as it dies, which the close makes it do.
class Bystander : public ModelObserver {
public:
    // The callable is moved in and kept until destruction. What it captures by reference must
    // still exist when the model lets go of this observer.
    explicit Bystander(std::function<void()> call) : m_call(std::move(call)) {}
    // Destructors are noexcept by default, so an exception that left m_call would end the whole
    // test program. The test passes a lambda around outcomeOf, which turns whatever is raised into
    // text.
    ~Bystander() override { m_call(); }

private:
    // A member is destroyed after the destructor's body has run, so the function is still intact
    // while it is being called.
    std::function<void()> m_call;
};

using StateView = SubsettedElementSet<State, ElementSequence<Container>>;
using StateMap = ElementMap<unsigned, Container>;

// Row's function pointer takes a ClosedModel, and ClosedModel has Row in its parameter type, so
// one of the two must be declared ahead.
class ClosedModel;

/// A call, and what it must do: "answers" and the text of the answer, or "refuses" and the key of the
/// message. A call that must change nothing answers what shows that.
struct Row {
    // Becomes part of the test's name through caseName, so it must be made of letters, digits or
    // underscores and be unique within its table.
    char const* name;
    // A plain function pointer, to which only lambdas without captures convert. A row can
    // therefore hold no state of its own, and whatever it works on must come from the scene, which
    // is built anew for each case.
    std::string (*call)(ClosedModel& scene);
    // Compared as a whole with the text from outcomeOf. A refusal is given by its bare key, as in
    // "refuses ModelClosed", whereas texts that rows build with refusalOf show the key with
    // parentheses, as in "CannotModifyDestroyed()".
    char const* expected;
};

/// The chart of the model "home", with `speed` among the top state's symbols, a proxy that stands for nothing
/// among idle's children, and a step of history. A linked model holds `stranger` and the transition
/// `visitor`, which ends at idle's in port. The caller has a set, a view and a map with the chart or the top
/// state as their owner, a list without an owner, and a builder that names the model. Then the model closes.
class ClosedModel : public ChartFixture, public testing::WithParamInterface<std::tuple<Row, Moment>> {
public:
    // The body runs after the members below have been initialised, so it can already use
    // `neighbour`, `dangling`, the ports and the collections.
    ClosedModel() : ChartFixture(u"home") {
        // Gives the history a limit that differs from the 0 expected of a closed model. Only
        // `model` is given it here, yet TakesNoUndoLimit expects 10 from `neighbour` too.
        model->setUndoLimit(10);
        idle->setExecutionOrder(3);
        idle->getContainersMutable().add(dangling);
        // A reference across two linked models. After the close the neighbour's transition is
        // still there, and the rows expect a proxy in place of the port.
        visitor->setDstPort(inPort);
        set.insert(idle);
        set.insert(busy);
        // The map's key is the length of the name, so `idle` is found under 4. "busy" has four
        // letters as well and would compete for the same key, so it is left out.
        map.insert(idle);
        // Copies the list while it is still filled. The copy keeps `idle` and `busy` in that order
        // after the close, when `children` itself reads as empty.
        copy.copyContents(children);
        // The builder names the model but must not keep it open. If it did, giving up the
        // fixture's handle would not close the model, and the test would stop at its check of
        // isClosed().
        ready.setName(u"ready").setChart(chart).setModel(model);
    }

    using ChartFixture::busy;
    using ChartFixture::chart;
    using ChartFixture::idle;
    using ChartFixture::start;
    using ChartFixture::top;

    /// The closed model, which the element still names.
    Model::Impl& closed() const { return idle->model(); }

    /// Sorts by name.
    static bool byName(Container const& left, Container const& right) {
        // Puts "busy" before "idle", the reverse of their order in `copy`, so a sort that did
        // nothing would show. It reads the names of elements that are gone, which still answer.
        return left->getName() < right->getName();
    }

    // Members are initialised in the order of their declaration, so `neighbour` has to stand
    // before the two elements created in it. It stays open through the test and shows whether a
    // call on the closed model harms a linked one.
    Model neighbour = Model::createBeside(model, u"neighbour");
    // Has no name, so it prints as plain "ExclusiveState", and a rollback of its renaming has to
    // bring back "".
    State stranger = ExclusiveState::create(neighbour, {});
    Transition visitor = Transition::create(neighbour, {});
    Data speed = cast<Data>(top->createIntoSymbols(Data::Builder().setName(u"speed"), {}));
    ExclusiveState dangling = danglingProxy<ExclusiveState>();
    InPort inPort = idle->getDefaultInPort();
    OutPort outPort = busy->getDefaultOutPort();
    // Must be written before the close, since the chart cannot be serialised afterwards. It is
    // taken before the constructor's body runs, so it has `speed` but neither the proxy nor the
    // execution order.
    std::string text = toJson(chart);

    // References to the collections of the elements themselves, bound while the model is open.
    // After the close the rows use these same objects, as a caller would who had kept them.
    ElementSequence<Container>& children = top->getContainersMutable();
    ElementMap<unsigned, Object>& objects = chart->getObjectMapMutable();
    // The set, the map and the copy hold entries of their own, and the rows expect them to keep
    // these after the close. The set still counts 2 elements while the chart's own collections
    // count 0.
    UnorderedElementSet<State> set{chart, Chart::Meta::objectMap()};
    // Unlike the set, this view reads from `children` through a filter. Once that list reads as
    // empty, the view does too.
    StateView view{top.get(), Container::Meta::containers(), children,
                   [](ModelElement const& element) { return !element->getUuid().is_nil(); }};
    // Keys each container by the length of its name and has the chart as its owner. The owner
    // matters for changes: inserting `stranger` is refused as an association across models.
    StateMap map{
        {},
        [](Container::Impl* container) { return static_cast<unsigned>(container->getName().size()); },
        chart.get(),
        Chart::Meta::objectMap(),
        nullptr};
    // Has no owner, so no element stands behind a change to it. It can still be sorted after the
    // close and takes an element of the neighbour, which brings it to 3 entries, where lists with
    // an owner refuse.
    ElementSequence<Container> copy{nullptr, false, Container::Meta::containers(), nullptr};
    ExclusiveState::Builder ready;
};

using Scene = ClosedModel;

// The cast is to a reference, so a collection that is no sequence raises std::bad_cast. outcomeOf
// would report that as "raises ...", which no row expects.
GenericSequenceInterface& genericSequence(ReferenceCollection const& collection) {
    return dynamic_cast<GenericSequenceInterface&>(*collection.getGenericInterface());
}

// The counterpart for maps, used by rows that look up or remove through keys and values without
// static types.
GenericMapInterface& genericMap(ReferenceCollection const& collection) {
    return dynamic_cast<GenericMapInterface&>(*collection.getGenericInterface());
}

// What can be reached through an element of the closed model, one table for each kind of operation.

Row const modelRows[] = {
    {"KeepsItsName", [](Scene& s) { return said(s.closed().getName()); }, "answers \"home\""},
    {"FindsNoElement", [](Scene& s) { return said(s.closed().findElement(s.idle->getUuid())); },
     "answers null"},
    {"ListsNoElement", [](Scene& s) { return said(s.closed().getElements()); }, "answers []"},
    {"KeepsNoHistory", [](Scene& s) { return said(s.closed().getUndoLimit()); }, "answers 0"},
    {"TakesNoUndoLimit",
     [](Scene& s) {
         // Is ignored without an error. The row then reads both limits to show that the 5 arrived
         // neither in the closed model, which answers 0, nor in the neighbour, which keeps 10.
         s.closed().setUndoLimit(5);
         return said(s.closed().getUndoLimit(), s.neighbour->getUndoLimit());
     },
     "answers 0, 10"},
    {"UndoesNothing", [](Scene& s) { return said(s.closed().undo()); }, "answers false"},
    {"RedoesNothing", [](Scene& s) { return said(s.closed().redo()); }, "answers false"},
    {"RefusesATransaction", [](Scene& s) { return said(s.closed().beginTransaction(false).isOpen()); },
     "refuses ModelClosed"},
    {"RefusesATransactionOutsideHistory",
     [](Scene& s) { return said(s.closed().beginTransaction(true).isOpen()); }, "refuses ModelClosed"},
    {"KeepsNoObserverThatItIsGiven",
     [](Scene& s) {
         // The weak pointer tells whether anyone still holds the observer after the call, without
         // holding it itself.
         auto observer = std::make_shared<NoticeLog>();
         std::weak_ptr<NoticeLog> const watched = observer;
         // Moving gives away the only strong reference. If the local one were kept, the observer
         // would stay alive here, and watched.expired() would be false even though the model had
         // dropped it.
         s.closed().addObserver(std::move(observer));
         return said(watched.expired(), s.closed().hasObservers());
     },
     "answers true, false"},
    {"RefusesANullObserver", [](Scene& s) { return (s.closed().addObserver(nullptr), said(true)); },
     "refuses NullHandle"},
    {"RemovesAnObserverThatItHasNot",
     [](Scene& s) {
         // Passes an observer that was never added. Nothing is found and nothing is raised.
         s.closed().removeObserver(std::make_shared<NoticeLog>());
         return said(s.closed().hasObservers());
     },
     "answers false"},
    {"NotifiesNobody",
     [](Scene& s) {
         // Counts in the callback, so an observer that was still reached would change the answer
         // from 0.
         int calls = 0;
         s.closed().notify([&](ModelObserver&) { ++calls; });
         return said(calls);
     },
     "answers 0"},
    {"CreatesNoProxy",
     [](Scene& s) { return said(s.closed().createProxy(s.busy->getPersistentProxyId(false))); },
     "refuses NullHandle"},
    {"ResolvesAProxyOfItsOwnAsItLooksItUp",
     [](Scene& s) {
         // `dangling` stands for nothing, so resolving it gives back the proxy itself. The row
         // tries it with a referring element and with none, and expects the same from both.
         return said(s.closed().resolveProxy(s.idle.get(), s.dangling),
                     s.closed().peekResolveProxy(nullptr, s.dangling));
     },
     "answers gone ExclusiveState, gone ExclusiveState"},
    {"ResolvesAnElementAsItself", [](Scene& s) { return said(s.closed().resolveProxy(nullptr, s.busy)); },
     "answers gone ExclusiveState busy"},
    {"ResolvesAProxyOfTheNeighbourAsItLooksItUp",
     [](Scene& s) { return said(s.closed().resolveProxy(nullptr, s.visitor->getDstPort())); },
     "answers proxy ContainerInPort"},
    {"LooksUpAProxyOfItsOwnAsThatProxy", [](Scene& s) { return said(s.closed().lookUpProxy(s.dangling)); },
     "answers gone ExclusiveState"},
    {"LooksUpAProxyOfTheNeighbourAsThatProxy",
     [](Scene& s) { return said(s.closed().lookUpProxy(s.visitor->getDstPort())); },
     "answers proxy ContainerInPort"},
    {"IsLinkedWithNoModel",
     [](Scene& s) {
         // The second question compares the closed model with itself, and even that is answered
         // with false.
         return said(s.closed().isLinkedWith(*s.neighbour), s.closed().isLinkedWith(s.closed()));
     },
     "answers false, false"},
    {"SaysThatItIsClosed", [](Scene& s) { return said(s.closed().isClosed(), !s.closed().findGroup()); },
     "answers true, true"},
};

// The first two rows ask the closed model for a transaction. The other two open one on the
// neighbour and make a refused change inside it, to show that the refusal neither ends nor spoils
// a transaction of a model that is still open.
Row const transactionRows[] = {
    {"RefusesToBeginOnTheModel", [](Scene& s) { return said(Transaction(s.closed()).isOpen()); },
     "refuses ModelClosed"},
    {"RefusesToBeginOutsideHistory", [](Scene& s) { return said(Transaction(s.closed(), true).isOpen()); },
     "refuses ModelClosed"},
    {"OfTheNeighbourCommitsAroundARefusedChange",
     [](Scene& s) {
         Transaction outer = s.neighbour->beginTransaction(false);
         Transaction inner = s.neighbour->beginTransaction(false);
         s.stranger->setName(u"renamed");
         // refusalOf turns the refusal into text on the spot. An exception that left the lambda
         // here would skip both commits.
         std::string const refusal = refusalOf([&] { s.idle->setName(u"renamed"); });
         // The inner transaction is committed before the outer one that encloses it. Afterwards
         // `stranger` keeps its new name, `idle` keeps its old one and the outer transaction is no
         // longer open.
         inner.commit();
         outer.commit(plainValue(1));
         return refusal + ", " + said(s.stranger->getName(), s.idle->getName(), outer.isOpen());
     },
     "answers CannotModifyDestroyed(), \"renamed\", \"idle\", false"},
    {"OfTheNeighbourRollsBackAroundARefusedChange",
     [](Scene& s) {
         // Declared outside the block, because the answer is put together after the transaction
         // has ended.
         std::string refusal;
         {
             // Is never committed, so leaving the block rolls it back. That undoes the renaming of
             // `stranger` from "renamed" to "" before the last line reads it.
             Transaction const transaction = s.neighbour->beginTransaction(false);
             s.stranger->setName(u"renamed");
             // The element comes from another model, and that is the refusal expected here, not
             // the one for changing a destroyed element. After the rollback `stranger` has no
             // parent either.
             refusal = refusalOf([&] { s.top->getContainersMutable().add(s.stranger); });
         }
         return refusal + ", " + said(s.stranger->getName(), s.stranger->getParent());
     },
     "answers CannotCreateCrossModelAssociation(), \"\", null"},
};

// A builder that named the model finds itself without one after the close, and create() then
// refuses. A builder of the neighbour does have a model and fails for another reason: it refers to
// an element of the closed one.
Row const builderRows[] = {
    {"ThatNamedTheModelCreates", [](Scene& s) { return said(s.ready.create({})); },
     "refuses BuilderWithoutModel"},
    {"ThatNamedTheModelCreatesBare", [](Scene& s) { return said(s.ready.doCreate(true, {})); },
     "refuses BuilderWithoutModel"},
    {"ThatNamedTheModelHasNone", [](Scene& s) { return said(static_cast<bool>(s.ready.getModel())); },
     "answers false"},
    {"OfTheElementsClassCreates",
     [](Scene& s) { return said(ExclusiveState::create(s.idle->getModel(), {})); }, "refuses NullHandle"},
    {"FromTheRegistryForTheElementsModel",
     [](Scene& s) {
         // getModel() of a gone element gives an empty handle, so this builder is made for no
         // model, and its create() is expected to refuse just like that of `ready`.
         auto const builder = meta::MetaRegistry::getInstance()->createBuilder(ExclusiveState::metaClass(),
                                                                               s.idle->getModel());
         builder->setOrAdd(Container::Meta::name(), plainValue<std::u16string>(u"generic"));
         return said(builder->create({}));
     },
     "refuses BuilderWithoutModel"},
    {"OfTheNeighbourRefersToAPortOfTheModel",
     [](Scene& s) { return said(Transition::Builder(s.neighbour).setDstPort(s.inPort).create({})); },
     "refuses CannotCreateCrossModelAssociation"},
    {"OfTheNeighbourPutsItsElementIntoAState",
     [](Scene& s) {
         // Model and chart are set one by one, so that the builder names the neighbour as its
         // model and the closed model's chart as its chart.
         ExclusiveState::Builder builder;
         builder.setModel(s.neighbour);
         builder.setChart(s.chart);
         return said(builder.create({}));
     },
     "refuses CannotCreateCrossModelAssociation"},
};

// An element that is gone keeps its plain attributes, such as "idle" and 3, but its references
// read null and its lists empty. In rows of the form (change, said(...)), the comma operator makes
// the change happen before the answer is read, and if the change is refused, nothing is read at
// all.
Row const elementRows[] = {
    {"ReadsAnAttribute", [](Scene& s) { return said(s.idle->getName(), s.idle->getExecutionOrder()); },
     "answers \"idle\", 3"},
    {"ReadsAReference", [](Scene& s) { return said(s.start->getSrcPort(), s.idle->getChart()); },
     "answers null, null"},
    {"ReadsItsContainer",
     [](Scene& s) { return said(s.idle->getParent(), s.idle->container(), s.idle->isTopLevel()); },
     "answers null, null, true"},
    {"ReadsItsLists", [](Scene& s) { return said(s.idle->getContainers(), s.top->getTransitions()); },
     "answers [], []"},
    {"ReadsADerivedReference",
     [](Scene& s) { return said(s.start->getDstState(), s.inPort->getParentContainer()); },
     "answers null, null"},
    {"ReadsADerivedList",
     [](Scene& s) { return said(s.idle->getOutgoingTransitions(), s.top->getChildStates()); },
     "answers [], []"},
    {"ReadsTheChartsName", [](Scene& s) { return said(s.chart->getName()); }, "answers \"\""},
    {"ReadsItsModel", [](Scene& s) { return said(static_cast<bool>(s.idle->getModel())); }, "answers false"},
    {"SaysThatItIsGone",
     [](Scene& s) {
         // `idle` was a child of `top`, yet isWithin answers false, since a gone element no longer
         // has a container. Being a proxy is not lost with the model: `dangling` still says that
         // it is one.
         return said(static_cast<bool>(s.idle), s.idle->isValid(), s.dangling->isProxy(),
                     s.idle->isWithin(*s.top.get()));
     },
     "answers false, false, true, false"},
    {"GivesItsProxyIds",
     [](Scene& s) {
         // The id still carries the name of the closed model, "home". The next line dereferences
         // modelName, so the row relies on its being set.
         ProxyId const id = s.idle->getPersistentProxyId(true);
         return said(!s.dangling->getProxyId(), *id.modelName);
     },
     "answers true, \"home\""},
    {"SetsAnAttribute", [](Scene& s) { return (s.idle->setName(u"renamed"), said(s.idle->getName())); },
     "refuses CannotModifyDestroyed"},
    {"SetsAReference", [](Scene& s) { return (s.start->setSrcPort(s.outPort), said(s.start->getSrcPort())); },
     "refuses CannotModifyDestroyed"},
    {"SetsAReferenceRaw",
     [](Scene& s) { return (s.start->basicSetSrcPort(s.outPort), said(s.start->getSrcPort())); },
     "refuses CannotModifyDestroyed"},
    {"SetsAReferenceToNothing",
     [](Scene& s) { return (s.start->setSrcPort({}), said(s.start->getSrcPort())); },
     "refuses CannotModifyDestroyed"},
    {"SetsTheChartsName", [](Scene& s) { return (s.chart->setName(u"renamed"), said(true)); },
     "refuses CannotModifyDestroyed"},
    {"ReflectsAnAttribute",
     [](Scene& s) {
         return said(s.idle->getPropertyValue(Container::Meta::name()).getValue<std::u16string>());
     },
     "answers \"idle\""},
    {"ReflectsACollection",
     [](Scene& s) {
         // Kept in a variable so that the collection can be read from it in the next line. The
         // property counts as having no value, and its collection is empty.
         Value const value = s.top->getPropertyValue(Container::Meta::containers());
         return said(s.top->hasPropertyValue(Container::Meta::containers()), value.getCollection().empty());
     },
     "answers false, true"},
    {"ReflectsAReferenceAsStored",
     [](Scene& s) {
         // Asks for the reference without resolving proxies, so a proxy left in place of the port
         // would show up. Null means that the closed model's own references are emptied, unlike
         // those of the neighbour, which turn into proxies.
         return said(s.start
                         ->getPropertyValue(Transition::Meta::dstPort(),
                                            ModelElement::Impl::ReflectionPrivateTag::NO_PROXY_RESOLVE)
                         .getValue<ModelElement>());
     },
     "answers null"},
    {"ReflectsByIndex",
     [](Scene& s) { return said(s.idle->getPropertyByIndex(Container::Index::name)->getName()); },
     "answers \"name\""},
    {"SetsAnAttributeByReflection",
     [](Scene& s) {
         s.idle->setPropertyValue(Container::Meta::name(), plainValue<std::u16string>(u"renamed"));
         return said(s.idle->getName());
     },
     "refuses CannotModifyDestroyed"},
    {"SetsAReferenceByReflection",
     [](Scene& s) {
         s.start->setPropertyValue(Transition::Meta::srcPort(),
                                   Value::createElementValue(Transition::Meta::srcPort(), s.outPort));
         return said(s.start->getSrcPort());
     },
     "refuses CannotModifyDestroyed"},
    {"InvokesAnOperation",
     [](Scene& s) {
         // Called directly, getParentContainer answers null, as ReadsADerivedReference shows.
         // Through reflection the same question is expected to end in InvalidValue.
         auto const result = s.inPort->invoke(Port::metaClass()->getOperation(u"getParentContainer"));
         return said(result->getValue<ModelElement>());
     },
     "refuses InvalidValue"},
    {"Destroys", [](Scene& s) { return (s.idle->destroy(), said(s.idle)); }, "refuses CannotModifyDestroyed"},
    {"CreatesIntoAList",
     [](Scene& s) {
         return said(s.top->createIntoContainers(ExclusiveState::Builder().setName(u"new"), {}));
     },
     "refuses CannotModifyDestroyed"},
    {"CreatesIntoASingleContainment",
     [](Scene& s) { return said(s.idle->createIntoDuringPort(ContainerDuringPort::Builder(), {})); },
     "refuses CannotModifyDestroyed"},
    {"CreatesTheTopState",
     [](Scene& s) { return said(s.chart->createIntoTopVirtualState(ExclusiveState::Builder(), {})); },
     "refuses CannotModifyDestroyed"},
    {"MovesIntoAnotherState",
     [](Scene& s) {
         // Each move has its own refusalOf, since one exception for both would hide the second.
         // The target makes no difference: a gone element cannot be moved into its own model's
         // state or into the neighbour's.
         return refusalOf([&] { s.idle->setParent(s.busy); }) + ", " +
                refusalOf([&] { s.idle->setParent(s.stranger); });
     },
     "answers CannotModifyDestroyed(), CannotModifyDestroyed()"},
    {"IsHeldByAnElementOfTheNeighbour",
     [](Scene& s) {
         // Here the elements that change belong to the open neighbour, so the refusal is about the
         // other end: a gone element is no valid container, and its port belongs to another model.
         return refusalOf([&] { s.stranger->setParent(s.idle); }) + ", " +
                refusalOf([&] { s.visitor->setSrcPort(s.outPort); });
     },
     "answers InvalidContainer(), CannotCreateCrossModelAssociation()"},
    {"JoinsAListOfTheNeighbour",
     [](Scene& s) {
         // Adding a gone element to a list of the open model is passed over without an error. The
         // other direction, a live element into a list of the closed model, is refused in
         // ListAddsAnElementOfTheNeighbour.
         s.stranger->getContainersMutable().add(s.idle);
         return said(s.stranger->getContainers());
     },
     "answers []"},
    {"TakesItsStateFromAStorage",
     [](Scene& s) {
         // Both calls return raw pointers that the caller has to own. Holding them in unique_ptr
         // at once frees them even when a later step leaves by an exception, which this row
         // expects.
         std::unique_ptr<ModelElement::Impl::Changes> const changes(s.idle->createChanges());
         std::unique_ptr<ModelElement::Impl::Storage> const storage(s.idle->createStorage());
         s.idle->copyValue(storage.get(), Container::Index::name);
         s.idle->copyStateFromStorage(storage.get());
         return said(s.idle->getName());
     },
     "refuses CannotModifyDestroyed"},
    {"TakesPartInTheProtocol",
     [](Scene& s) {
         // Calls the steps by which elements tell each other about a change, without the setters
         // that normally lead to them. None of them may raise, and no proxy may be found
         // afterwards.
         s.idle->notifyModifying(Container::Index::name);
         s.idle->inverseAdd(s.busy, Container::Meta::containers());
         s.idle->inverseRemove(s.busy, Container::Meta::containers());
         return said(s.idle->inverseContainsProxyTo(s.busy, Container::Meta::containers()));
     },
     "answers false"},
    {"LeavesItsContainer", [](Scene& s) { return (s.idle->makeUncontained(), said(s.idle->container())); },
     "refuses CannotModifyDestroyed"},
    {"JoinsItsModelAgain", [](Scene& s) { return (s.idle->joinModel(), said(s.idle)); },
     "refuses InvalidValue"},
};

// The collections of gone elements read as empty. Adding or removing a gone element leaves them so
// without an error, and taking in a live element is refused. Clearing, sorting and erasing a range
// are refused too, even though there is nothing left to change.
Row const collectionRows[] = {
    {"ListCounts", [](Scene& s) { return said(s.children.size(), s.children.empty()); }, "answers 0, true"},
    {"ListIsWalked", [](Scene& s) { return said(s.children); }, "answers []"},
    {"ListIsReadAtAPosition", [](Scene& s) { return said(s.children.at(0)); }, "refuses PositionOutOfRange"},
    {"ListIsReadAtItsEnds", [](Scene& s) { return said(s.children.front(), s.children.back()); },
     "refuses PositionOutOfRange"},
    {"ListIsAskedWhatItHolds",
     [](Scene& s) {
         return said(s.children.contains(s.busy), s.children.isHeld(s.busy), s.children.stores(s.busy),
                     s.children.holdsProxyFor(s.busy));
     },
     "answers false, false, false, false"},
    {"ListListsItsValues",
     [](Scene& s) { return said(s.children.getAllValues(), s.children.getAllValuesAndProxies()); },
     "answers [], []"},
    {"ListAdds", [](Scene& s) { return (s.children.add(s.busy), said(s.children)); }, "answers []"},
    {"ListAddsAnElementOfTheNeighbour",
     [](Scene& s) { return (s.children.add(s.stranger), said(s.children)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"ListInserts", [](Scene& s) { return said(*s.children.insert(s.children.begin(), s.stranger)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"ListReplaces", [](Scene& s) { return (s.children.referenceAt(0) = s.stranger, said(s.children)); },
     "refuses PositionOutOfRange"},
    {"ListRemoves", [](Scene& s) { return (s.children.remove(s.idle), said(s.children)); }, "answers []"},
    {"ListErases",
     [](Scene& s) { return (s.children.erase(s.children.begin(), s.children.end()), said(s.children)); },
     "refuses CannotModifyDestroyed"},
    {"ListClears", [](Scene& s) { return (s.children.clear(), said(s.children)); },
     "refuses CannotModifyDestroyed"},
    {"ListSorts", [](Scene& s) { return (s.children.sort(Scene::byName), said(s.children)); },
     "refuses CannotModifyDestroyed"},
    {"ListReserves", [](Scene& s) { return (s.children.reserve(8), said(s.children.size())); }, "answers 0"},
    {"ListResolvesItsProxies",
     [](Scene& s) {
         // Uses the list of `idle` and not `children`, because this is the list to which the
         // constructor added the proxy.
         ElementSequence<Container>& list = s.idle->getContainersMutable();
         list.resolveAll();
         list.resolveLocal();
         return said(list.resolveProxy(s.dangling));
     },
     "answers gone ExclusiveState"},
    {"ListCopiesAnother", [](Scene& s) { return (s.children.copyContents(s.copy), said(s.children)); },
     "refuses CannotModifyDestroyed"},
    {"ListIsAskedGenerically",
     [](Scene& s) {
         // The generic interface answers like the typed one, and says -1 for the position of an
         // element that it does not hold.
         auto const& generic = genericSequence(s.children);
         return said(generic.genericSize(), generic.genericContains(s.idle), generic.genericIndexOf(s.idle));
     },
     "answers 0, false, -1"},
    {"ListIsReadGenerically", [](Scene& s) { return said(genericSequence(s.children).genericAt(0)); },
     "refuses PositionOutOfRange"},
    {"ListAddsGenerically",
     [](Scene& s) { return (genericSequence(s.children).genericAdd(s.stranger), said(0)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"ListInsertsGenerically",
     [](Scene& s) { return (genericSequence(s.children).genericInsert(s.stranger, 0), said(0)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"ListEnsuresAPositionGenerically",
     [](Scene& s) { return (genericSequence(s.children).genericEnsureAt(s.stranger, 0), said(0)); },
     "refuses CannotModifyDestroyed"},
    {"ListReplacesGenerically",
     [](Scene& s) { return (genericSequence(s.children).genericReplace(s.stranger, 0), said(0)); },
     "refuses PositionOutOfRange"},
    {"ListRemovesGenerically",
     [](Scene& s) {
         // Removing an element that is not there is passed over, as in ListRemoves. Position 0 in
         // the next line does not exist in an empty list, which gives the refusal.
         genericSequence(s.children).genericRemove(s.idle);
         return (genericSequence(s.children).genericRemoveAt(0), said(0));
     },
     "refuses PositionOutOfRange"},
    {"ListClearsGenerically",
     [](Scene& s) {
         genericSequence(s.children).genericBasicClear();
         return (genericSequence(s.children).genericClear(), said(s.children));
     },
     "refuses CannotModifyDestroyed"},
    {"ViewCounts", [](Scene& s) { return said(s.top->getData().size(), s.top->getData().empty()); },
     "answers 0, true"},
    {"ViewIsWalked", [](Scene& s) { return said(s.top->getData()); }, "answers []"},
    {"ViewIsAskedWhetherItContains", [](Scene& s) { return said(s.top->getData().contains(s.speed)); },
     "answers false"},
    {"ViewAdds", [](Scene& s) { return (s.top->getDataMutable().add(s.speed), said(s.top->getData())); },
     "answers []"},
    {"ViewRemoves",
     [](Scene& s) { return (s.top->getDataMutable().remove(s.speed), said(s.top->getData())); },
     "answers []"},
    {"ViewErases",
     [](Scene& s) {
         // Both iterators are taken from one reference, so they belong to the same view.
         auto& data = s.top->getDataMutable();
         return (data.erase(data.begin(), data.end()), said(data));
     },
     "refuses CannotModifyDestroyed"},
    {"ViewClears", [](Scene& s) { return (s.top->getDataMutable().clear(), said(s.top->getData())); },
     "refuses CannotModifyDestroyed"},
    {"ViewIsAskedGenerically",
     [](Scene& s) {
         GenericCollectionInterface const& generic = *s.top->getData().getGenericInterface();
         return said(generic.genericSize(), generic.genericContains(s.speed));
     },
     "answers 0, false"},
    {"MapCounts", [](Scene& s) { return said(s.objects.size(), s.objects.count(1)); }, "answers 0, 0"},
    {"MapIsWalked", [](Scene& s) { return said(s.objects); }, "answers []"},
    {"MapFinds",
     [](Scene& s) { return said(s.objects[1], s.objects.findElement(s.idle) == s.objects.end()); },
     "answers null, true"},
    {"MapListsItsKeys", [](Scene& s) { return said(s.objects.getAllKeys().size()); }, "answers 0"},
    {"MapInserts", [](Scene& s) { return (s.objects.insert(s.idle), said(s.objects)); }, "answers []"},
    {"MapInsertsAnElementOfTheNeighbour",
     [](Scene& s) { return (s.objects.insert(s.stranger), said(s.objects)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"MapErases",
     [](Scene& s) { return (s.objects.erase(s.objects.begin(), s.objects.end()), said(s.objects)); },
     "refuses CannotModifyDestroyed"},
    {"MapIsAskedGenerically",
     [](Scene& s) {
         // The key is given as 1u because the map's keys are unsigned.
         auto const& generic = genericMap(s.objects);
         return said(generic.genericGet(plainValue(1u)), generic.genericKeys().size(),
                     generic.genericContains(s.idle));
     },
     "answers null, 0, false"},
    {"MapRemovesGenerically",
     [](Scene& s) { return (genericMap(s.objects).genericRemove(s.idle), said(s.objects)); }, "answers []"},
    {"CallersSetIsWalked",
     [](Scene& s) {
         // The order within an unordered set is not fixed, so the row does not print the elements.
         // It checks that two steps from the beginning reach the end, and first that the set is
         // not empty.
         return said(s.set.size(),
                     s.set.begin() != s.set.end() && std::next(s.set.begin(), 2) == s.set.end());
     },
     "answers 2, true"},
    {"CallersSetFinds",
     [](Scene& s) { return said(s.set.contains(s.idle), s.set.find(s.top) == s.set.end()); },
     "answers true, true"},
    {"CallersSetInserts", [](Scene& s) { return said(s.set.insert(s.stranger).second); },
     "refuses CannotCreateCrossModelAssociation"},
    {"CallersSetErases", [](Scene& s) { return (s.set.erase(s.set.begin()), said(s.set)); },
     "refuses CannotModifyDestroyed"},
    {"CallersSetClearsGenerically",
     [](Scene& s) { return (s.set.getGenericInterface()->genericClear(), said(s.set)); },
     "refuses CannotModifyDestroyed"},
    {"CallersViewIsWalked", [](Scene& s) { return said(s.view, s.view.size()); }, "answers [], 0"},
    {"CallersViewAdds", [](Scene& s) { return (s.view.add(s.stranger), said(s.view)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"CallersViewIsAskedWhetherItContains", [](Scene& s) { return said(s.view.contains(s.idle)); },
     "answers false"},
    {"CallersMapIsWalked", [](Scene& s) { return said(s.map); }, "answers [gone ExclusiveState idle]"},
    {"CallersMapFinds", [](Scene& s) { return said(s.map.findElement(s.idle) != s.map.end(), s.map[4]); },
     "answers true, gone ExclusiveState idle"},
    {"CallersMapInserts", [](Scene& s) { return (s.map.insert(s.stranger), said(s.map)); },
     "refuses CannotCreateCrossModelAssociation"},
    {"CallersMapRemovesGenerically",
     [](Scene& s) {
         // Tries an element that the map never held and then one that it does hold. Neither call
         // raises, and the map still has `idle` at the end.
         GenericCollectionInterface& generic = *s.map.getGenericInterface();
         generic.genericRemove(s.stranger);
         return (generic.genericRemove(s.idle), said(s.map));
     },
     "answers [gone ExclusiveState idle]"},
    {"ListWithoutOwnerIsWalked", [](Scene& s) { return said(s.copy); },
     "answers [gone ExclusiveState idle, gone ExclusiveState busy]"},
    {"ListWithoutOwnerSorts", [](Scene& s) { return (s.copy.sort(Scene::byName), said(s.copy)); },
     "answers [gone ExclusiveState busy, gone ExclusiveState idle]"},
    {"ListWithoutOwnerTakesAnElementOfTheNeighbour",
     [](Scene& s) { return (s.copy.add(s.stranger), said(s.copy.size())); }, "answers 3"},
};

Row const queryRows[] = {
    {"OverTheElementsModel", [](Scene& s) { return said(query::Query<State>(s.idle->getModel()).find()); },
     "refuses NullHandle"},
    {"OfTheNeighbourForAnElementOfTheModel",
     [](Scene& s) {
         // No transition of the neighbour starts at that port, as `visitor` was only given an end,
         // so nothing matches. The port may still be used in a condition after its model has
         // closed.
         return said(query::Query<Transition>(s.neighbour).where(Transition::srcPort() == s.outPort).find());
     },
     "answers []"},
    {"OfTheNeighbourWithAConditionThatReadsTheModel",
     [](Scene& s) {
         // The condition runs for candidates of the neighbour and looks into the closed model,
         // whose list of elements is empty, so it holds. `stranger`, the neighbour's only state,
         // is found without "gone" before its name.
         return said(query::Query<State>(s.neighbour)
                         .where(query::Condition(
                             [&](ModelElement const&) { return s.closed().getElements().empty(); }))
                         .find());
     },
     "answers [ExclusiveState]"},
};

Row const storageRows[] = {
    {"StoresTheChart", [](Scene& s) { return VQ::log::serializeChartToJSON(s.chart); },
     "refuses CannotSerializeElement"},
    {"StoresAnElement",
     [](Scene& s) {
         // The serialiser writes into this string by reference. The row expects a refusal, so the
         // string is returned only if serialising wrongly succeeds.
         std::string written;
         JSONSerializer().serialize(s.idle, SerializationOutput::forUTF8String(written));
         return written;
     },
     "refuses CannotSerializeElement"},
    {"StoresAnElementOfTheNeighbourThatReferredToTheModel",
     [](Scene& s) {
         // Looks for the port's id in what is written for `visitor`. Its presence shows that the
         // neighbour can still be stored after the close without losing what its transition
         // referred to.
         return said(toJson(s.visitor).find(ux::i18n::ustring_to_utf8(uuidToText(s.inPort->getUuid()))) !=
                     std::string::npos);
     },
     "answers true"},
    {"LoadsIntoTheElementsModel",
     [](Scene& s) { return said(JSONParser().parse(s.text, s.idle->getModel())); }, "refuses NullHandle"},
};

// Each transformation finds no children to work on and ends without touching anything, so none of
// them runs into the refusals that a change would bring.
Row const transformationRows[] = {
    {"EliminatesBoxes", [](Scene& s) { return (xform::EliminateBoxes(s.chart).apply(), said(s.children)); },
     "answers []"},
    {"TearsPortsFromBoxes",
     [](Scene& s) { return (xform::EliminateBoxes(s.chart).tearPortsFromBoxes(), said(s.children)); },
     "answers []"},
    {"SortsContainers", [](Scene& s) { return (xform::SortContainers(s.chart).apply(), said(s.children)); },
     "answers []"},
    {"SortsTheChildrenOfAContainer",
     [](Scene& s) { return (xform::SortContainers(s.chart).sortChildContainers(s.top), said(s.children)); },
     "answers []"},
};

// The analysis functions follow references that are now null and lists that are now empty. They
// have to stop there and give null, 0, false or an empty list. getActualParentOf is the exception:
// it answers with `idle` itself.
Row const analysisRows[] = {
    {"FindsTheRelevantContainer",
     [](Scene& s) { return said(getRelevantContainer(s.inPort), getActualParentOf(s.idle)); },
     "answers null, gone ExclusiveState idle"},
    {"FindsTheAncestors", [](Scene& s) { return said(getActualAncestorsOf(s.idle, s.top)); }, "answers []"},
    {"MeasuresTheDepth",
     [](Scene& s) { return said(getHierDepthOf(s.inPort, s.top), getActualDepthOf(s.idle)); },
     "answers 0, 0"},
    {"FindsTheLowestCommonAncestor", [](Scene& s) { return said(getLowestCommonAncestor(s.idle, s.busy)); },
     "answers null"},
    {"CountsTheSubstates",
     [](Scene& s) { return said(hasAtleastOneSubstate(s.top), hasAtLeastTwoSubstates(s.top)); },
     "answers false, 0"},
    {"ListsWhatLiesBelow",
     [](Scene& s) {
         // The list of a state and its direct boxes is empty as well, although the state itself
         // was passed in.
         return said(getSelfAndAllDirectBoxes(s.top), getSubjunctionsOf(s.top), getLeafStatesOf(s.top));
     },
     "answers [], [], []"},
    {"FollowsTheTransitions",
     [](Scene& s) {
         return said(getTransitionSource(s.start), getTransitionDestination(s.start),
                     getInnerTransitionsOf(s.idle), getOuterTransitionsOf(s.idle),
                     getDefaultTransitionsOf(s.top));
     },
     "answers null, null, [], [], []"},
    {"AsksWhetherATransitionCrossesAFunction",
     [](Scene& s) {
         return said(doesTransitionCrossIntoGraphicalFunction(s.start),
                     doesTransitionCrossOutOfGraphicalFunction(s.start));
     },
     "answers false, false"},
    {"LooksUpASymbol",
     [](Scene& s) { return said(lookupSymbol(s.idle, u"speed"), lookupSymbol(s.speed, u"speed")); },
     "answers null, null"},
    {"MakesALookupTable", [](Scene& s) { return said(LookupTable(s.chart).find(s.top, u"speed")); },
     "answers null"},
    {"FindsTheParentByVisiting", [](Scene& s) { return said(GetParentVisitor().visit(s.inPort)); },
     "answers null"},
};

/// "answers" and what `row`'s call answers, "refuses" and the key of the message that it raises, or what else
/// it raises. Raises nothing itself, since it may run in a destructor.
std::string outcomeOf(Row const& row, Scene& scene) noexcept {
    // The function is noexcept, so the handlers have to cover everything that a row can raise, or
    // the program would end.
    try {
        // The call runs before the text is complete, so a row that raises leaves no half-written
        // answer.
        return "answers " + row.call(scene);
    } catch (plinth::core::except::IMsgIDException const& refusal) {
        // Takes only the key and not the full message, so the rows do not depend on the wording.
        // This handler comes first, since one for std::exception would otherwise also catch
        // refusals derived from it.
        return "refuses " + refusal.GetBaseMsgIDObj().getKey();
    } catch (std::exception const& raised) {
        // No row expects a text that begins with "raises". An unplanned exception therefore fails
        // the test, and the comparison shows its message.
        return std::string("raises ") + raised.what();
    } catch (...) {
        return "raises something";
    }
}

// Drives one row through the close at the chosen moment. Each case has its own scene, so a row may
// change things without affecting another.
TEST_P(ClosedModel, AnswersEveryCallOrRefusesItClearly) {
    // Not a structured binding: Clang 14 lets no lambda capture one.
    Row const& row = std::get<Row>(GetParam());
    // Decides which of the two branches below makes the call. Exactly one of them does.
    Moment const moment = std::get<Moment>(GetParam());
    // Remains if the close does not destroy the observer, so a call that never happened fails the
    // comparison instead of passing unnoticed.
    std::string outcome = "not called";
    // The model's list gets the only reference to the Bystander, so the observer dies when the
    // close empties that list. The lambda refers to locals of this test, which outlive the close
    // below.
    if (moment == Moment::WHILE_IT_CLOSES)
        model->addObserver(std::make_shared<Bystander>([&] { outcome = outcomeOf(row, *this); }));
    // Gives up the last handle, which closes the model. For WHILE_IT_CLOSES the row's call runs
    // inside this statement.
    model = {};
    // Ends the case if something still keeps the model open. The rows would otherwise be tried on
    // an open model, and their answers would mean nothing.
    ASSERT_TRUE(closed().isClosed());
    if (moment == Moment::AFTER_THE_CLOSE)
        outcome = outcomeOf(row, *this);
    // By now the outcome has been set either by the observer during the close or by the call just
    // above.
    EXPECT_EQ(outcome, row.expected);
    // The linked model stays sound, and whole.
    EXPECT_TRUE(neighbour->findElement(stranger->getUuid()));
    // Runs after the row's call, so damage that the call did to the neighbour is found as well as
    // damage done by the close.
    EXPECT_THAT(findFaults(neighbour), IsEmpty());
}

/// Each row, once after the close and once while it closes.
template <std::size_t Count>
auto atEitherMoment(Row const (&rows)[Count]) {
    // Combine yields tuples of a Row and a Moment, the parameter type of ClosedModel. The table is
    // taken as a reference to an array, so its length is deduced and a new row is picked up
    // without further changes.
    return testing::Combine(testing::ValuesIn(rows),
                            testing::Values(Moment::AFTER_THE_CLOSE, Moment::WHILE_IT_CLOSES));
}

// Gives each case a readable name in place of a running number.
std::string caseName(testing::TestParamInfo<std::tuple<Row, Moment>> const& info) {
    auto const& [row, moment] = info.param;
    // The suffix keeps the two cases of a row apart, since names within a suite must be unique.
    // UndoesNothing becomes UndoesNothingAfterTheClose and UndoesNothingWhileItCloses.
    return std::string(row.name) + (moment == Moment::AFTER_THE_CLOSE ? "AfterTheClose" : "WhileItCloses");
}

// A suite for each kind of operation, whose count of cases is twice its count of operations.
INSTANTIATE_TEST_SUITE_P(Model, ClosedModel, atEitherMoment(modelRows), caseName);
// The first argument is just a prefix for the names and has nothing to do with the class
// Transaction. The four rows give eight cases, such as
// Transaction/ClosedModel.AnswersEveryCallOrRefusesItClearly/RefusesToBeginOnTheModelAfterTheClose.
INSTANTIATE_TEST_SUITE_P(Transaction, ClosedModel, atEitherMoment(transactionRows), caseName);
INSTANTIATE_TEST_SUITE_P(Builder, ClosedModel, atEitherMoment(builderRows), caseName);
INSTANTIATE_TEST_SUITE_P(Element, ClosedModel, atEitherMoment(elementRows), caseName);
INSTANTIATE_TEST_SUITE_P(Collection, ClosedModel, atEitherMoment(collectionRows), caseName);
INSTANTIATE_TEST_SUITE_P(Query, ClosedModel, atEitherMoment(queryRows), caseName);
INSTANTIATE_TEST_SUITE_P(WriterAndReader, ClosedModel, atEitherMoment(storageRows), caseName);
INSTANTIATE_TEST_SUITE_P(Transformation, ClosedModel, atEitherMoment(transformationRows), caseName);
// A table that is not instantiated like this is never run, so a new one needs a line of its own
// with a prefix not used above.
INSTANTIATE_TEST_SUITE_P(Analysis, ClosedModel, atEitherMoment(analysisRows), caseName);

} // namespace
} // namespace vq_test
