#pragma once

#include <vq/ir.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace vq_bench {

/// A chart in a model of its own, built as a caller would: a fresh builder for each element, and
/// `createInto`.
class IrChart {
public:
    using Container = VQ::ir::Container;
    using OutPort = VQ::ir::OutPort;
    using InPort = VQ::ir::InPort;

    /// An empty chart, for `growChart` to fill.
    IrChart() = default;
    explicit IrChart(unsigned stateCount);

    /// Without a `parent`, this is the top state.
    Container addState(Container const& parent, std::u16string const& name, unsigned order, bool isParallel);
    Container addBox(Container const& parent, std::u16string const& name, unsigned order);
    InPort addInPort(Container const& parent);
    OutPort addOutPort(Container const& parent);
    OutPort addEntryPort(Container const& parent);
    void addData(Container const& parent, std::u16string const& name);
    void addTransition(Container const& parent, OutPort const& from, InPort const& to);

    Container top() const { return chart->getTopVirtualState(); }

    /// In order of creation.
    std::vector<VQ::ir::State> states() const;

    rq::zero::Model model = rq::zero::Model::create();
    VQ::ir::Chart chart = VQ::ir::Chart::create(model, {});

private:
    /// Gives `builder` what every object has.
    template <class Builder>
    Builder& identified(Builder&& builder);

    /// Files `object` in the object map.
    template <class T>
    T filed(T object);

    template <class Kind>
    Container addContainer(Container const& parent, std::u16string const& name, unsigned order);

    unsigned m_lastPkid = 0;
};

/// Follows every transition that starts in or below `container`, and sums the pkids of the destinations.
std::size_t walk(VQ::ir::Container const& container);

} // namespace vq_bench
