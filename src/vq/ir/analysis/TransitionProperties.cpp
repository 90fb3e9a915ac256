// Where transitions start and end, asked of a transition or of what it connects.

#include <vq/ir/analysis/Contents.hpp>

namespace VQ::ir {

using detail::endingAt;
using detail::startingAt;
namespace {

// An end that is not connected has a null port, which gives a null container instead of a call
// through a null handle.
Container containerOf(Port const& port) {
    return port ? port->getParentContainer() : Container();
}

// The conversion yields null for a box or a function, so a state getter can be null where the port
// does have a container.
[[gnu::flatten]] State stateOf(Port const& port) {
    return State(containerOf(port));
}

Junction junctionOf(Port const& port) {
    return port ? port->getParentJunction() : Junction();
}

} // namespace

// clang-format off
std::vector<Transition> Container::Impl::getOutgoingTransitions() const { return startingAt(getDefaultOutPort()); }
// Where a container has a default port of a kind, only that one is read: a transition at another
// of its entry, exit, in or out ports is not in these lists.
std::vector<Transition> Container::Impl::getDefaultTransitions() const  { return startingAt(getDefaultEntryPort()); }
std::vector<Transition> Container::Impl::getDuringTransitions() const   { return startingAt(getDuringPort()); }
std::vector<Transition> Container::Impl::getIncomingTransitions() const { return endingAt(getDefaultInPort()); }
std::vector<Transition> Container::Impl::getReentryTransitions() const  { return endingAt(getReentryPort()); }
std::vector<Transition> Container::Impl::getExitTransitions() const     { return endingAt(getDefaultExitPort()); }

std::vector<Transition> Junction::Impl::getOutgoingTransitions() const { return startingAt(getOutPort()); }
std::vector<Transition> Junction::Impl::getIncomingTransitions() const { return endingAt(getInPort()); }

Container Transition::Impl::getSrcContainer() const { return containerOf(getSrcPort()); }
State     Transition::Impl::getSrcState() const     { return stateOf(getSrcPort()); }
Junction  Transition::Impl::getSrcJunction() const  { return junctionOf(getSrcPort()); }
State     Transition::Impl::getDstState() const     { return stateOf(getDstPort()); }
Junction  Transition::Impl::getDstJunction() const  { return junctionOf(getDstPort()); }
// clang-format on

bool Transition::Impl::getIsDefault() const {
    // A transition from a junction has a null source container and is no default one. The ports
    // must be compared too, since a transition from the container's out port has the same source
    // container.
    Container const source = getSrcContainer();
    return source && source->getDefaultEntryPort() == getSrcPort();
}

} // namespace VQ::ir
