// A tour of the library: builds the chart of a traffic light, asks about it, transforms it and stores it.

#include <vq/ir.hpp>

#include <iostream>

using namespace VQ::ir;
using namespace rq::zero;

namespace {

// Building. A builder gathers the values of an element, and `createInto...` makes it inside its container.
// The last argument is the element's UUID: given `{}`, the model picks one.

/// A state or a box. Transitions end at its in port and start at its out port; its default transitions start
/// at its entry port.
template <class Kind>
Container add(Container const& parent, std::u16string const& name, unsigned executionOrder = 0) {
    typename Kind::Builder builder;
    builder.setName(name).setExecutionOrder(executionOrder).setChart(parent->getChart());
    Container const child = parent->createIntoContainers(builder, {});
    child->createIntoInPorts(ContainerInPort::Builder(), {});
    child->createIntoOutPorts(ContainerOutPort::Builder(), {});
    child->createIntoEntryPorts(ContainerEntryPort::Builder(), {});
    return child;
}

Junction addJunction(Container const& parent) {
    Junction const junction = parent->createIntoJunctions(Junction::Builder(), {});
    junction->createIntoInPort(JunctionInPort::Builder(), {});
    junction->createIntoOutPort(JunctionOutPort::Builder(), {});
    return junction;
}

void connect(Container const& owner, OutPort const& from, InPort const& to,
             std::u16string const& label = {}) {
    owner->createIntoTransitions(Transition::Builder().setSrcPort(from).setDstPort(to).setLabel(label), {});
}

Chart buildTrafficLight(Model const& model) {
    Chart const chart = Chart::create(model, {});
    State const top = chart->createIntoTopVirtualState(ParallelState::Builder().setChart(chart), {});
    chart->setName(u"TrafficLight");
    top->createIntoSymbols(Data::Builder().setName(u"waiting").setScope(DataScope::LOCAL), {});

    // The children of a parallel state are all active. A box only groups some of them.
    Container const lamps = add<ExclusiveState>(top, u"Lamps", 2);
    Container const crossing = add<Box>(top, u"Crossing", 1);
    add<ExclusiveState>(crossing, u"Beeper", 2);
    add<ExclusiveState>(crossing, u"Button", 1);

    // Of the children of an exclusive state, one is active. The default transition says which is first.
    Container const red = add<ExclusiveState>(lamps, u"Red");
    Container const green = add<ExclusiveState>(lamps, u"Green");
    Container const amber = add<ExclusiveState>(lamps, u"Amber");
    Junction const choice = addJunction(lamps);
    connect(lamps, lamps->getDefaultEntryPort(), red->getDefaultInPort());
    connect(lamps, red->getDefaultOutPort(), green->getDefaultInPort(), u"after(20, sec)");
    connect(lamps, green->getDefaultOutPort(), choice->getInPort(), u"after(30, sec)");
    connect(lamps, choice->getOutPort(), amber->getDefaultInPort(), u"[waiting]");
    connect(lamps, choice->getOutPort(), green->getDefaultInPort(), u"[!waiting]");
    connect(lamps, amber->getDefaultOutPort(), red->getDefaultInPort(), u"after(3, sec)");
    return chart;
}

// Reading. Text is UTF-16, and `cast` answers a null handle for an element of another class.

std::string utf8(std::u16string const& text) {
    return ux::i18n::ustring_to_utf8(text);
}

std::string nameOf(Object const& object) {
    Container const container = cast<Container>(object);
    return utf8(container ? container->getName() : object->getMetaClass()->getName());
}

void printTree(Container const& container, std::string const& indent = "  ") {
    std::cout << indent << nameOf(container) << " (" << utf8(container->getMetaClass()->getName());
    if (State const state = cast<State>(container); state && state->getExecutionOrder() != 0)
        std::cout << ", order " << state->getExecutionOrder();
    std::cout << ")\n";
    for (Container const& child : container->getContainers())
        printTree(child, indent + "  ");
}

void print(char const* title, Chart const& chart) {
    std::cout << title << ":\n";
    printTree(chart->getTopVirtualState());
    std::cout << '\n';
}

State findState(Model const& model, std::u16string const& name) {
    return query::Query<State>(model).where(State::name() == name).find().at(0);
}

void askQuestions(Model const& model) {
    State const red = findState(model, u"Red");
    State const button = findState(model, u"Button");
    Transition const first = getDefaultTransitionsOf(red->getParentState()).at(0);
    Transition const next = getOuterTransitionsOf(red).at(0);
    Object const waiting = lookupSymbol(button, u"waiting");

    std::cout << "The lamps start with " << nameOf(getTransitionDestination(first)) << ".\n"
              << "Red turns " << nameOf(getTransitionDestination(next)) << ' ' << utf8(next->getLabel())
              << ".\n"
              << "Button lies in " << nameOf(button->getParent()) << ", but its actual parent is "
              << nameOf(getActualParentOf(button)) << ".\n"
              << "Red and Button meet in " << nameOf(getLowestCommonAncestor(red, button)) << ".\n"
              << "To Button, 'waiting' is the " << nameOf(waiting) << " of "
              << nameOf(getRelevantContainer(waiting)) << ".\n\n";
}

} // namespace

int main() {
    // The model keeps the elements, and frees them when its last handle goes.
    Model const model = Model::create();
    Chart const chart = buildTrafficLight(model);
    print("As built", chart);
    askQuestions(model);

    // A transaction makes its edits all-or-nothing, and one step of history.
    model->setUndoLimit(10);
    Transaction transaction = model->beginTransaction(false);
    xform::EliminateBoxes(chart).apply();
    xform::SortContainers(chart).apply();
    transaction.commit();
    print("Without boxes, and sorted", chart);

    model->undo();

    // What is stored as JSON can be loaded into any other model.
    std::string const text = VQ::log::serializeChartToJSON(chart);
    Model const other = Model::create();
    Chart const copy = cast<Chart>(io::JSONParser().parse(text, other));
    print("Undone, stored and loaded again", copy);
}
