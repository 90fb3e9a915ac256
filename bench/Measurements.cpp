#include "Measurements.hpp"

#include "Instructions.hpp"
#include "IrChart.hpp"
#include "PlainChart.hpp"
#include "Shape.hpp"

#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <ranges>
#include <stdexcept>
#include <thread>

namespace vq_bench {

using namespace rq::zero;
using namespace VQ::ir;

namespace {

/// How often a quick operation is done to every state, and how many steps are timed together.
constexpr unsigned passes = 8;
constexpr unsigned steps = 1'000;
constexpr unsigned undoLimit = 100;
constexpr unsigned smallListLength = 5;

bool byName(Container const& left, Container const& right) {
    return left->getName() < right->getName();
}

unsigned sizeOf(Run const& run) {
    return static_cast<unsigned>(run.range(0));
}

void require(bool condition, char const* what) {
    if (!condition)
        throw std::logic_error(what);
}

std::size_t countElements(Model const& model) {
    return model->getElements().size();
}

void count(Run& run, char const* counter, std::size_t amount) {
    run.counters[counter] = static_cast<double>(amount);
}

/// Where the instructions of each timed work are read, when they are counted.
Dumps* instructionDumps = nullptr;

/// Each run reads the dumps of its own timed work, so that no run can take another's.
template <class Work>
void time(Run& run, Work const& work) {
    for ([[maybe_unused]] auto const once : run)
        countInstructionsOf(work);
    if (instructionDumps)
        run.counters["instructions"] = instructionDumps->readLastOf(run.iterations());
}

/// Times `work` being done `times` times, each time to `units` units.
template <class Work>
void timeRepeatedly(Run& run, unsigned times, std::size_t units, Work const& work) {
    time(run, [&] {
        for (unsigned i = 0; i < times; ++i)
            work(i);
    });
    count(run, "units", times * units);
}

/// Times `work` on a whole chart, whose elements are the units.
template <class Work>
void timePerElement(Run& run, Work const& work) {
    IrChart subject(sizeOf(run));
    count(run, "units", countElements(subject.model));
    time(run, [&] { work(subject); });
}

std::size_t liveHeap() {
    struct mallinfo2 const info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void buildInThreads(Run& run, unsigned threadCount) {
    std::vector<std::optional<IrChart>> subjects(threadCount);
    time(run, [&] {
        std::vector<std::jthread> threads;
        for (auto& subject : subjects)
            threads.emplace_back([&] { subject.emplace(sizeOf(run)); });
    });
    count(run, "units", threadCount * countElements(subjects.front()->model));
}

void changeEveryState(Run& run, std::size_t limit) {
    IrChart const subject(sizeOf(run));
    std::vector<State> const states = subject.states();
    subject.model->setUndoLimit(limit);
    timeRepeatedly(run, passes, states.size(), [&](unsigned pass) {
        for (State const& state : states)
            state->setExecutionOrder(childrenPerState + 1 + pass);
    });
    require(subject.model->undo() == (limit > 0), "History is not what was asked for.");
}

void addStateAsStep(IrChart& subject) {
    Transaction transaction = subject.model->beginTransaction(false);
    subject.addState(subject.top(), u"extra", childrenPerState + 1, false);
    transaction.commit();
}

/// Times `append` of free transitions, one step each, once it has been done as often as the size says.
template <class Append>
void timeAppends(Run& run, Append const& append) {
    IrChart const subject(1);
    for (unsigned member = 0; member < sizeOf(run); ++member)
        append(subject.top(), Transition::create(subject.model, {}));
    std::vector<Transition> newcomers;
    while (newcomers.size() < steps)
        newcomers.push_back(Transition::create(subject.model, {}));
    subject.model->setUndoLimit(undoLimit);
    timeRepeatedly(run, steps, 1, [&](unsigned step) { append(subject.top(), newcomers[step]); });
    require(subject.model->undo(), "An append was not a step.");
}

/// As many ids as the size says, each of a state that no model holds, with a UUID of its own. The UUIDs are
/// random, as those of real elements are, and the same on every run.
std::vector<ProxyId> stateIdsFor(Run const& run) {
    std::u16string const className = ExclusiveState::metaClass()->getQualifiedName();
    std::mt19937_64 random;
    std::vector<ProxyId> ids;
    ids.reserve(sizeOf(run));
    while (ids.size() < sizeOf(run)) {
        std::uint64_t const halves[] = {random(), random()};
        boost::uuids::uuid uuid{};
        std::memcpy(uuid.data, halves, sizeof halves);
        ids.push_back({className, uuidToText(uuid)});
    }
    return ids;
}

/// Makes a proxy for `id` in the container's model, and adds it to the container's children.
///
/// Each is made just before it is added, as the reader does. Made all beforehand, the proxies of a large list
/// would have left the cache by the time they are added, and that alone would make each add cost more.
void addProxyFor(ProxyId const& id, Container const& container) {
    container->getContainersMutable().add(cast<Container>(container->getModel()->createProxy(id)));
}

/// Times reading what `chart` is written as into `model`.
void timeReading(Run& run, Chart const& chart, Model const& model) {
    std::string const text = VQ::log::serializeChartToJSON(chart);
    time(run, [&] { io::JSONParser().parse(text, model); });
}

/// The sum of what `ask` answers for as many pairs as there are `states`: random ones, and always the same.
template <class States, class Ask>
auto askingPairsOf(States states, Ask ask) {
    std::minstd_rand random;
    std::vector<std::pair<std::size_t, std::size_t>> pairs(states.size());
    for (auto& pair : pairs)
        pair = {random() % states.size(), random() % states.size()};
    return [=] {
        std::size_t sum = 0;
        for (auto const& [first, second] : pairs)
            sum += ask(states[first], states[second]);
        return sum;
    };
}

auto askingAncestorsIn(plain::Chart const& chart) {
    return askingPairsOf(plain::statesOf(chart), [](plain::State const* first, plain::State const* second) {
        return plain::lowestCommonAncestor(first, second)->pkid;
    });
}

auto askingAncestorsIn(IrChart const& subject) {
    return askingPairsOf(subject.states(), [](State const& first, State const& second) {
        return getLowestCommonAncestor(first, second)->getPkid();
    });
}

/// Times a question about all the states.
template <class Question>
void timeAsking(Run& run, Question const& question) {
    timeRepeatedly(run, passes, sizeOf(run), [&](unsigned) { benchmark::DoNotOptimize(question()); });
}

/// States to sort or read the children of: `listCount` children of a chart's top state, each with
/// `listLength` children of its own, each a state with a name of its own, made in a random order. Made in the
/// order of their names, the states would lie in memory one after the other, and be sorted faster than those
/// of a real chart.
struct Lists {
    Lists(unsigned listCount, unsigned listLength) {
        std::mt19937 random;
        std::vector<unsigned> numbers(listLength);
        for (unsigned list = 0; list < listCount; ++list) {
            parents.push_back(subject.addState(subject.top(), nameOf('p', list), 0, false));
            std::iota(numbers.begin(), numbers.end(), 0u);
            std::shuffle(numbers.begin(), numbers.end(), random);
            for (unsigned const number : numbers)
                subject.addState(parents.back(),
                                 u"state " + ux::i18n::utf8_to_ustring(std::to_string(number)), 0, false);
        }
    }

    IrChart subject{1};
    std::vector<Container> parents;
};

std::vector<Container> childrenOf(Container const& parent) {
    return {parent->getContainers().begin(), parent->getContainers().end()};
}

void requireSorted(auto const& children) {
    require(std::ranges::is_sorted(children, byName), "The children were not sorted.");
}

/// Times `sort` of the children of as many lists as `listCount` says, each a child a unit.
template <class Sort>
void timeSortingChildren(Run& run, unsigned listCount, unsigned listLength, Sort const& sort) {
    Lists const lists(listCount, listLength);
    sort(run, lists.parents);
    count(run, "units", listCount * listLength);
}

void sortInVectors(Run& run, std::vector<Container> const& parents) {
    std::vector<std::vector<Container>> lists;
    for (Container const& parent : parents)
        lists.push_back(childrenOf(parent));
    time(run, [&] {
        for (std::vector<Container>& list : lists)
            std::stable_sort(list.begin(), list.end(), byName);
    });
    for (std::vector<Container> const& list : lists)
        requireSorted(list);
}

/// Its copy of the handles, which history keeps, is part of the work.
void sortInLists(Run& run, std::vector<Container> const& parents) {
    time(run, [&] {
        for (Container const& parent : parents)
            parent->getContainersMutable().sort(byName);
    });
    for (Container const& parent : parents)
        requireSorted(parent->getContainers());
}

/// Whether an element has a pkid, as every object of the bench does: a filter that reads the model and passes
/// all.
bool isFiled(ModelElement const& element) {
    return cast<Object>(element)->getPkid() != 0;
}

std::size_t sumOfPkids(auto&& states) {
    std::size_t sum = 0;
    for (auto const& state : states)
        sum += state->getPkid();
    return sum;
}

/// Times asking `isFound` of each of `children`.
template <class IsFound>
void timeFinding(Run& run, std::vector<Container> const& children, IsFound const& isFound) {
    timeAsking(run, [&] { return std::ranges::count_if(children, isFound); });
    require(std::ranges::all_of(children, isFound), "A child was not found.");
}

} // namespace

// Building and freeing

void buildPlain(Run& run) {
    std::unique_ptr<plain::Chart> chart;
    time(run, [&] { chart = plain::buildChart(sizeOf(run)); });
    count(run, "units", chart->elementCount);
}

void build(Run& run) {
    std::optional<IrChart> subject;
    time(run, [&] { subject.emplace(sizeOf(run)); });
    count(run, "units", countElements(subject->model));
}

void buildAsOneStep(Run& run) {
    IrChart subject;
    subject.model->setUndoLimit(undoLimit);
    time(run, [&] {
        Transaction transaction = subject.model->beginTransaction(false);
        growChart(subject, sizeOf(run));
        transaction.commit();
    });
    count(run, "units", countElements(subject.model));
    require(subject.model->undo() && !subject.top(), "Building was not one step.");
}

void buildInOneThread(Run& run) {
    buildInThreads(run, 1);
}

void buildInFourThreads(Run& run) {
    buildInThreads(run, 4);
}

void heapPlain(Run& run) {
    std::size_t const before = liveHeap();
    std::unique_ptr<plain::Chart> chart;
    time(run, [&] { chart = plain::buildChart(sizeOf(run)); });
    count(run, "bytes", liveHeap() - before);
    count(run, "units", chart->elementCount);
}

void heap(Run& run) {
    std::size_t const before = liveHeap();
    timePerElement(run, [&](IrChart const&) { count(run, "bytes", liveHeap() - before); });
}

void freeModel(Run& run) {
    timePerElement(run, [](IrChart& subject) { subject.model = {}; });
}

// Sorting

void sortChildrenInVector(Run& run) {
    timeSortingChildren(run, 1, sizeOf(run), sortInVectors);
}

void sortChildrenInList(Run& run) {
    timeSortingChildren(run, 1, sizeOf(run), sortInLists);
}

/// A list without an owner keeps no history.
void sortChildrenWithoutOwner(Run& run) {
    timeSortingChildren(run, 1, sizeOf(run), [](Run& run, std::vector<Container> const& parents) {
        ElementSequence<Container> copy{nullptr, false, Container::Meta::containers(), nullptr};
        copy.copyContents(parents.front()->getContainers());
        time(run, [&] { copy.sort(byName); });
        requireSorted(copy);
    });
}

void sortSmallListsInVectors(Run& run) {
    timeSortingChildren(run, sizeOf(run), smallListLength, sortInVectors);
}

void sortSmallLists(Run& run) {
    timeSortingChildren(run, sizeOf(run), smallListLength, sortInLists);
}

// Whole charts

void writeJson(Run& run) {
    timePerElement(run, [](IrChart const& subject) {
        require(!VQ::log::serializeChartToJSON(subject.chart).empty(), "Nothing was written.");
    });
}

void readJson(Run& run) {
    IrChart const original(sizeOf(run));
    Model const model = Model::create();
    timeReading(run, original.chart, model);
    count(run, "units", countElements(model));
}

void eliminateBoxes(Run& run) {
    timePerElement(run, [](IrChart const& subject) { xform::EliminateBoxes(subject.chart).apply(); });
}

void sortContainers(Run& run) {
    timePerElement(run, [](IrChart const& subject) { xform::SortContainers(subject.chart).apply(); });
}

// Edits

void change(Run& run) {
    changeEveryState(run, 0);
}

void changeAsStep(Run& run) {
    changeEveryState(run, undoLimit);
}

void addAndUndo(Run& run) {
    IrChart subject(sizeOf(run));
    subject.model->setUndoLimit(undoLimit);
    timeRepeatedly(run, passes * steps, 1, [&](unsigned) {
        addStateAsStep(subject);
        require(subject.model->undo(), "Adding a state was not a step.");
    });
}

/// What is freed when history lets go of steps that were undone, with the states that they keep.
void historyEntry(Run& run) {
    IrChart subject(sizeOf(run));
    subject.model->setUndoLimit(steps);
    timeRepeatedly(run, steps, 1, [&](unsigned) { addStateAsStep(subject); });
    while (subject.model->undo()) {
    }
    std::size_t const withHistory = liveHeap();
    subject.model->setUndoLimit(0);
    count(run, "bytes", withHistory - liveHeap());
}

void appendToList(Run& run) {
    timeAppends(run, [](Container const& top, Transition const& transition) {
        top->getTransitionsMutable().add(transition);
    });
}

void appendToPort(Run& run) {
    timeAppends(run, [](Container const& top, Transition const& transition) {
        transition->setSrcPort(top->getOutPorts().front());
    });
}

// Proxies

void addProxies(Run& run) {
    IrChart const subject(1);
    std::vector<ProxyId> const ids = stateIdsFor(run);
    timeRepeatedly(run, sizeOf(run), 1, [&](unsigned number) { addProxyFor(ids[number], subject.top()); });
    require(subject.top()->getContainers().size() == ids.size(), "A proxy was not added.");
}

/// Each state is made just before it is added, where a proxy for it stands, as in `addProxies`.
void replaceProxies(Run& run) {
    IrChart const subject(1);
    std::vector<ProxyId> const ids = stateIdsFor(run);
    for (ProxyId const& id : ids)
        addProxyFor(id, subject.top());
    timeRepeatedly(run, sizeOf(run), 1, [&](unsigned number) {
        subject.top()->getContainersMutable().add(
            ExclusiveState::create(subject.model, *uuidFromText(ids[number].uuid)));
    });
    require(subject.top()->getContainers().size() == ids.size() &&
                !subject.top()->getContainers().back()->isProxy(),
            "A state did not take the place of its proxy.");
}

void readProxies(Run& run) {
    IrChart const original(1);
    for (ProxyId const& id : stateIdsFor(run))
        addProxyFor(id, original.top());
    Model const model = Model::create();
    timeReading(run, original.chart, model);
    count(run, "units", sizeOf(run));
    Chart const copy = query::Query<Chart>(model).find().at(0);
    require(copy->getTopVirtualState()->getContainers().size() == sizeOf(run), "A proxy was not read.");
}

// Reading

void readByReflection(Run& run) {
    IrChart const subject(sizeOf(run));
    timeAsking(run, [states = subject.states(), property = State::Meta::executionOrder()] {
        std::size_t sum = 0;
        for (State const& state : states)
            sum += state->getPropertyValue(property).getValue<unsigned>();
        return sum;
    });
}

void filterChildrenInLoop(Run& run) {
    Lists const lists(1, sizeOf(run));
    timeAsking(run, [&children = lists.parents.front()->getContainers()] {
        return sumOfPkids(children | std::views::filter(isFiled));
    });
}

void filterChildrenInView(Run& run) {
    Lists const lists(1, sizeOf(run));
    Container const& parent = lists.parents.front();
    SubsettedElementSet<State, ElementSequence<Container>> const view{
        parent.get(), Container::Meta::containers(), parent->getContainersMutable(), isFiled};
    timeAsking(run, [&] { return sumOfPkids(view); });
}

void findChildrenInStdMap(Run& run) {
    Lists const lists(1, sizeOf(run));
    std::vector<Container> const children = childrenOf(lists.parents.front());
    std::map<unsigned, Container> map;
    for (Container const& child : children)
        map.emplace(child->getPkid(), child);
    timeFinding(run, children, [&](Container const& child) {
        auto const entry = map.find(child->getPkid());
        return entry != map.end() && entry->second == child;
    });
}

void findChildrenInMap(Run& run) {
    Lists const lists(1, sizeOf(run));
    std::vector<Container> const children = childrenOf(lists.parents.front());
    ElementMap<unsigned, Container> map{{},
                                        [](Container::Impl* child) { return child->getPkid(); },
                                        lists.subject.chart.get(),
                                        Chart::Meta::objectMap(),
                                        nullptr};
    for (Container const& child : children)
        map.insert(child);
    timeFinding(run, children, [&](Container const& child) { return map.findElement(child) != map.end(); });
}

void walkPlain(Run& run) {
    timeAsking(run, [chart = plain::buildChart(sizeOf(run))] { return plain::walk(*chart->top); });
}

void walkStates(Run& run) {
    IrChart const subject(sizeOf(run));
    timeAsking(run, [&] { return walk(subject.top()); });
}

void commonAncestorPlain(Run& run) {
    auto const chart = plain::buildChart(sizeOf(run));
    timeAsking(run, askingAncestorsIn(*chart));
}

void commonAncestor(Run& run) {
    IrChart const subject(sizeOf(run));
    timeAsking(run, askingAncestorsIn(subject));
}

void countInstructionsIn(Dumps& dumps) {
    instructionDumps = &dumps;
}

void checkSidesAgree(unsigned stateCount) {
    auto const baseline = plain::buildChart(stateCount);
    IrChart const subject(stateCount);
    require(countElements(subject.model) == baseline->elementCount, "The charts differ in size.");
    require(walk(subject.top()) == plain::walk(*baseline->top), "The walks differ.");
    require(askingAncestorsIn(subject)() == askingAncestorsIn(*baseline)(), "The common ancestors differ.");
}

} // namespace vq_bench
