// The derived properties of charts, containers and states.

#include <vq/ir/Classes.hpp>

#include <algorithm>

namespace VQ::ir {

using rq::zero::cast;

namespace {

template <class P>
P firstUnlabelled(rq::zero::ElementSequence<P> const& ports) {
    for (P port : ports)
        if (port->getLabel().empty())
            return port;
    return {};
}

void collectStatesIn(Container::Impl const& container, std::vector<State>& states) {
    for (Container const& child : container.getContainers()) {
        if (State state = cast<State>(child))
            states.push_back(std::move(state));
        else if (cast<Box>(child).isLive())
            collectStatesIn(*child.get(), states);
    }
}

} // namespace

std::u16string Chart::Impl::getName() const {
    State const top = getTopVirtualState();
    return top ? top->getName() : u"";
}

void Chart::Impl::setName(std::u16string const& value) {
    checkModifiable();
    State const top = getTopVirtualState();
    if (!top)
        rq::zero::refuse<rq0::messages::ChartWithoutTopState>();
    top->setName(value);
}

ActionLanguage Chart::Impl::getActionLanguage() const {
    State const top = getTopVirtualState();
    return top ? top->getActionLanguage() : ActionLanguage::C;
}

LookupTable const* Chart::Impl::getLookupTable() const {
    return getLookupTableCache().get();
}

void Chart::Impl::aboutToDestroy() {
    setLookupTableCache(nullptr);
}

bool Container::Impl::getIsTop() const {
    return !hasParent();
}

bool Container::Impl::getHasChildState() const {
    return std::any_of(getContainers().begin(), getContainers().end(), [](Container const& child) {
        return cast<State>(child) || (cast<Box>(child).isLive() && child->getHasChildState());
    });
}

ContainerInPort Container::Impl::getDefaultInPort() const {
    return firstUnlabelled(getInPorts());
}

ContainerOutPort Container::Impl::getDefaultOutPort() const {
    return firstUnlabelled(getOutPorts());
}

ContainerExitPort Container::Impl::getDefaultExitPort() const {
    return firstUnlabelled(getExitPorts());
}

ContainerEntryPort Container::Impl::getDefaultEntryPort() const {
    return firstUnlabelled(getEntryPorts());
}

State State::Impl::getParentState() const {
    Container ancestor = getParent();
    while (ancestor && !cast<State>(ancestor))
        ancestor = ancestor->getParent();
    return cast<State>(ancestor);
}

std::vector<State> State::Impl::getChildStates() const {
    std::vector<State> states;
    collectStatesIn(*this, states);
    return states;
}

} // namespace VQ::ir
