// The derived properties of containers and states.

#include <vq/ir/Classes.hpp>
#include <vq/model/core/Visitor.hpp>

#include <algorithm>

namespace VQ::ir {

using rq::zero::cast;

namespace {

template <class P>
P firstUnlabelled(rq::zero::ElementSequence<P> const& ports) {
    for (P const& port : ports)
        if (port->getLabel().empty())
            return port;
    return {};
}

/// Whether `child` is a state, or a box that holds one. The states in a function do not count.
bool isOrHoldsState(Container const& child) {
    if (Box const box = cast<Box>(child))
        return box->getHasChildState();
    return static_cast<bool>(cast<State>(child));
}

/// Gathers the states in a container and in its boxes. Functions have no handler, and so are left out.
/// Reading the list of a proxy, whether the container itself or a box in it, raises `CannotModifyProxy`.
class ChildVisitor final : public rq::zero::Visitor<void, std::vector<State>&> {
public:
    static void collect(Container const& container, std::vector<State>& states) {
        static ChildVisitor const visitor;
        for (Container const& child : container->getContainers())
            if (child)
                visitor.visit(child, states);
    }

private:
    ChildVisitor() {
        registerHandler<Box>(visitBox);
        registerHandler<State>(visitState);
    }

    static void visitBox(Box const& box, std::vector<State>& states) { collect(box, states); }
    static void visitState(State const& state, std::vector<State>& states) { states.push_back(state); }
};

} // namespace

bool Container::Impl::getIsTop() const {
    return !hasParent();
}

bool Container::Impl::getHasChildState() const {
    auto const& children = getContainers();
    return std::any_of(children.begin(), children.end(), isOrHoldsState);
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
    for (Container ancestor = getParent(); ancestor; ancestor = ancestor->getParent())
        if (State state = cast<State>(ancestor))
            return state;
    return {};
}

std::vector<State> State::Impl::getChildStates() const {
    std::vector<State> states;
    ChildVisitor::collect(This(), states);
    return states;
}

} // namespace VQ::ir
