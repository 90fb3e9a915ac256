#pragma once

#include <support/ChartFixture.hpp>

namespace vq_test {

/// The shared chart, with short ways to make what the queries and the transformations work on.
class AnalysisFixture : public ChartFixture {
protected:
    template <class Kind = ExclusiveState>
    Kind addOrdered(Container const& parent, std::u16string const& name, unsigned executionOrder) {
        Kind const container = add<Kind>(parent, name);
        container->setExecutionOrder(executionOrder);
        return container;
    }

    /// A junction with both its ports.
    Junction addJunction(Container const& parent) {
        Junction::Builder builder;
        builder.setChart(chart)
            .setInPort(std::make_unique<JunctionInPort::Builder>())
            .setOutPort(std::make_unique<JunctionOutPort::Builder>());
        return parent->createIntoJunctions(builder, {});
    }

    template <class Kind = Data>
    Symbol declare(Container const& scope, std::u16string const& name) {
        return scope->createIntoSymbols(typename Kind::Builder().setName(name).setChart(chart), {});
    }

    Transition connectIn(Container const& owner, OutPort const& from, InPort const& to) {
        return owner->createIntoTransitions(
            Transition::Builder().setChart(chart).setSrcPort(from).setDstPort(to), {});
    }

    /// A default transition that `container` owns. It leads to `idle`.
    Transition addDefaultTransition(Container const& container, unsigned executionOrder) {
        Transition const transition =
            connectIn(container, container->getDefaultEntryPort(), idle->getDefaultInPort());
        transition->setExecutionOrder(executionOrder);
        return transition;
    }

    /// Appends a proxy that never resolves to `list`.
    template <class Kind, class T>
    Kind addProxy(ElementSequence<T>& list) {
        Kind const proxy = danglingProxy<Kind>();
        list.add(proxy);
        return proxy;
    }
};

} // namespace vq_test
