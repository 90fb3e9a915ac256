/*
 * Builds a chart through the library's builders and walks its transitions. Adding an object takes
 * three steps: `identified` gives a builder its pkid and chart, the parent creates the object, and
 * `filed` enters it in the chart's object map. The add methods share one pkid counter, so the
 * order of their calls decides the numbers that `walk` sums.
 */
#include "IrChart.hpp"

#include "Shape.hpp"

namespace vq_bench {

using namespace rq::zero;
using namespace VQ::ir;

namespace {

template <class P>
std::size_t followTransitionsOf(ElementSequence<P> const& ports) {
    std::size_t sum = 0;
    for (P const& port : ports)
        for (Transition const& transition : port->getOutTransitions())
            sum += transition->getDstState()->getPkid();
    return sum;
}

} // namespace

IrChart::IrChart(unsigned stateCount) {
    growChart(*this, stateCount);
}

// Increments before use, so the first object gets pkid 1, not 0. The result refers to the caller's
// builder: if that is a temporary, use it within the same full expression.
template <class Builder>
Builder& IrChart::identified(Builder&& builder) {
    return builder.setPkid(++m_lastPkid).setChart(chart);
}

template <class T>
T IrChart::filed(T object) {
    chart->getObjectMapMutable().insert(object, CollisionResolution::REPORT_ERROR);
    return object;
}

template <class Kind>
Container IrChart::addContainer(Container const& parent, std::u16string const& name, unsigned order) {
    typename Kind::Builder builder;
    identified(builder).setName(name).setExecutionOrder(order);
    // This branch is compiled for kinds of state alone, so a box must have a parent.
    if constexpr (SubclassOf<Kind, State>)
        if (!parent)
            return filed(chart->createIntoTopVirtualState(builder, {}));
    return filed(parent->createIntoContainers(builder, {}));
}

Container IrChart::addState(Container const& parent, std::u16string const& name, unsigned order,
                            bool isParallel) {
    return isParallel ? addContainer<ParallelState>(parent, name, order)
                      : addContainer<ExclusiveState>(parent, name, order);
}

Container IrChart::addBox(Container const& parent, std::u16string const& name, unsigned order) {
    return addContainer<Box>(parent, name, order);
}

InPort IrChart::addInPort(Container const& parent) {
    return filed(parent->createIntoInPorts(identified(ContainerInPort::Builder()), {}));
}

OutPort IrChart::addOutPort(Container const& parent) {
    return filed(parent->createIntoOutPorts(identified(ContainerOutPort::Builder()), {}));
}

OutPort IrChart::addEntryPort(Container const& parent) {
    return filed(parent->createIntoEntryPorts(identified(ContainerEntryPort::Builder()), {}));
}

// The variable gets no pkid and is not filed; only the symbol is.
void IrChart::addData(Container const& parent, std::u16string const& name) {
    Symbol const data = filed(parent->createIntoSymbols(identified(Data::Builder()).setName(name), {}));
    data->createIntoVariable(Variable::Builder(), {});
}

void IrChart::addTransition(Container const& parent, OutPort const& from, InPort const& to) {
    filed(
        parent->createIntoTransitions(identified(Transition::Builder()).setSrcPort(from).setDstPort(to), {}));
}

std::vector<State> IrChart::states() const {
    return query::Query<State>(model).find();
}

// In ports are left out, so that a transition counts only where it starts. Two transitions out of
// a childless container, to states with pkids 3 and 7, give 10.
std::size_t walk(Container const& container) {
    std::size_t sum =
        followTransitionsOf(container->getOutPorts()) + followTransitionsOf(container->getEntryPorts());
    for (Container const& child : container->getContainers())
        sum += walk(child);
    return sum;
}

} // namespace vq_bench
