/*
 * Builds a chart from plain structs that own their children through unique pointers and refer back
 * through raw ones, and answers questions about it. `buildChart` hands a `Maker` to `growChart`;
 * what that adds goes through `add`, which creates the object, numbers it, links it to chart and
 * parent, and enters it in the object map. `walk` and `lowestCommonAncestor` then need only those
 * links.
 */
#include "PlainChart.hpp"

#include "Shape.hpp"

#include <array>
#include <bit>
#include <random>

namespace vq_bench::plain {
namespace {

// Offers `growChart` the same add methods as `IrChart`. Objects keep the address of the chart, so
// it must stay in place as long as they are used.
class Maker {
public:
    using Container = plain::Container*;
    using OutPort = Port*;

    explicit Maker(Chart& chart) : m_chart(chart) { chart.uuid = nextUuid(); }

    Container addState(Container parent, std::u16string name, unsigned order, bool isParallel) {
        State* const state = addContainer<State>(parent, std::move(name), order);
        state->isParallel = isParallel;
        return state;
    }

    Container addBox(Container parent, std::u16string name, unsigned order) {
        return addContainer<Box>(parent, std::move(name), order);
    }

    Port* addInPort(Container parent) { return add<Port>(parent, parent->inPorts); }
    Port* addOutPort(Container parent) { return add<Port>(parent, parent->outPorts); }
    Port* addEntryPort(Container parent) { return add<Port>(parent, parent->entryPorts); }

    // The variable counts as an element and has a UUID, but gets no pkid and no entry in the
    // object map.
    void addData(Container parent, std::u16string name) {
        Data* const data = add<Data>(parent, parent->symbols);
        data->name = std::move(name);
        data->variable = create<Variable>();
        data->variable->symbol = data;
    }

    // The parent's list owns the transition; both ports only point to it.
    void addTransition(Container parent, Port* from, Port* to) {
        auto* const transition = add<Transition>(parent, parent->transitions);
        transition->srcPort = from;
        transition->dstPort = to;
        from->transitions.push_back(transition);
        to->transitions.push_back(transition);
    }

private:
    boost::uuids::uuid nextUuid() {
        return std::bit_cast<boost::uuids::uuid>(std::array{m_random(), m_random()});
    }

    // Fields without an initializer of their own are left indeterminate here, so callers must set
    // them before they are read.
    template <class T>
    std::unique_ptr<T> create() {
        auto element = std::make_unique_for_overwrite<T>();
        element->uuid = nextUuid();
        ++m_chart.elementCount;
        return element;
    }

    template <class T, class Base>
    T* add(Container parent, std::unique_ptr<Base>& place) {
        place = create<T>();
        auto* const object = static_cast<T*>(place.get());
        object->pkid = ++m_lastPkid;
        object->chart = &m_chart;
        object->parent = parent;
        // Pkids grow with each object, so in an ordered map the new entry belongs at the end, and
        // the hint spares a search.
        m_chart.objectMap.emplace_hint(m_chart.objectMap.end(), object->pkid, object);
        return object;
    }

    template <class T, class Base>
    T* add(Container parent, Owned<Base>& list) {
        return add<T>(parent, list.emplace_back());
    }

    template <class T>
    T* addContainer(Container parent, std::u16string name, unsigned order) {
        // The top is a single slot, so only one container may be added without a parent.
        T* const container = parent ? add<T>(parent, parent->containers) : add<T>(nullptr, m_chart.top);
        container->name = std::move(name);
        container->executionOrder = order;
        return container;
    }

    Chart& m_chart;
    std::mt19937_64 m_random{std::random_device()()};
    unsigned m_lastPkid = 0;
};

std::size_t followTransitionsOf(Owned<Port> const& ports) {
    std::size_t sum = 0;
    for (auto const& port : ports)
        for (Transition const* transition : port->transitions)
            sum += transition->dstPort->parent->pkid;
    return sum;
}

unsigned depthOf(Container const* container) {
    unsigned depth = 0;
    for (; container->parent; container = container->parent)
        ++depth;
    return depth;
}

} // namespace

std::unique_ptr<Chart> buildChart(unsigned stateCount) {
    auto chart = std::make_unique<Chart>();
    Maker maker(*chart);
    growChart(maker, stateCount);
    return chart;
}

// The order matters: `askingPairsOf` picks states by index, so both charts must list them alike
// for their answers to agree.
std::vector<State const*> statesOf(Chart const& chart) {
    std::vector<State const*> states;
    for (auto const& [pkid, object] : chart.objectMap)
        if (auto const* state = dynamic_cast<State const*>(object))
            states.push_back(state);
    return states;
}

// An in port also lists the transitions that end there, so visiting in ports would count them
// twice.
std::size_t walk(Container const& container) {
    std::size_t sum = followTransitionsOf(container.outPorts) + followTransitionsOf(container.entryPorts);
    for (auto const& child : container.containers)
        sum += walk(*child);
    return sum;
}

// Lifts the deeper one to the other's depth, then both together until they meet. From depths 3 and
// 1, `first` climbs two levels before the common climb starts. If one contains the other, the
// container itself is the answer.
Container const* lowestCommonAncestor(Container const* first, Container const* second) {
    unsigned firstDepth = depthOf(first);
    unsigned secondDepth = depthOf(second);
    for (; firstDepth > secondDepth; --firstDepth)
        first = first->parent;
    for (; secondDepth > firstDepth; --secondDepth)
        second = second->parent;
    while (first != second) {
        first = first->parent;
        second = second->parent;
    }
    return first;
}

} // namespace vq_bench::plain
