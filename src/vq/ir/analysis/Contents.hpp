#pragma once

#include <vq/ir/Classes.hpp>

#include <boost/range/iterator_range_core.hpp>

#include <vector>

/// Lists as the queries read them. The getters raise for a null handle and for a proxy; the walks here take
/// those, like a destroyed element, to hold nothing. Only the transition lists of a port refuse a proxy.
namespace VQ::ir::detail {

template <class T>
using Members = boost::iterator_range<typename rq::zero::ElementSequence<T>::const_iterator>;

inline Members<Container> childrenOf(Container const& container) {
    return container.isLive() ? Members<Container>(container->getContainers()) : Members<Container>();
}

inline Members<Junction> junctionsOf(Container const& container) {
    return container.isLive() ? Members<Junction>(container->getJunctions()) : Members<Junction>();
}

inline Members<Symbol> symbolsOf(Container const& container) {
    return container.isLive() ? Members<Symbol>(container->getSymbols()) : Members<Symbol>();
}

template <class T>
std::vector<T> copyOf(rq::zero::ElementSequence<T> const& list) {
    return {list.begin(), list.end()};
}

/// The transitions at a port, none if it is absent or destroyed. A proxy port raises `CannotModifyProxy`.
inline std::vector<Transition> startingAt(OutPort const& port) {
    return port ? copyOf(port->getOutTransitions()) : std::vector<Transition>();
}

inline std::vector<Transition> endingAt(InPort const& port) {
    return port ? copyOf(port->getInTransitions()) : std::vector<Transition>();
}

/// The order in which the transitions that leave one port are tried.
inline bool isTriedBefore(Transition const& first, Transition const& second) {
    return first->getExecutionOrder() < second->getExecutionOrder();
}

} // namespace VQ::ir::detail
