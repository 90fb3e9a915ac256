// The derived properties of containers and states.

#include <vq/ir/analysis/Contents.hpp>
#include <vq/ir/analysis/HierarchyQueries.hpp>
#include <vq/model/core/Visitor.hpp>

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

/// Gathers the states in a container and in its boxes. Functions have no handler, and so are left out.
class ChildVisitor final : public rq::zero::Visitor<void, std::vector<State>&> {
public:
    static void collect(Container const& container, std::vector<State>& states) {
        static ChildVisitor const visitor;
        for (Container const& child : detail::childrenOf(container))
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
    return hasAtleastOneSubstate(This());
}

ContainerInPort Container::Impl::getDefaultInPort() const {
    return firstUnlabelled(m_inPorts);
}

ContainerOutPort Container::Impl::getDefaultOutPort() const {
    return firstUnlabelled(m_outPorts);
}

ContainerExitPort Container::Impl::getDefaultExitPort() const {
    return firstUnlabelled(m_exitPorts);
}

ContainerEntryPort Container::Impl::getDefaultEntryPort() const {
    return firstUnlabelled(m_entryPorts);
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
