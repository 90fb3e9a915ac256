#pragma once

#include <vq/model/values/Hash.hpp>

// What other components attach to a chart. The IR stores the pointers, and never follows or frees them.

namespace VQ::cdr {
class ChartCoder;
class CtxCoder;
} // namespace VQ::cdr

namespace VQ::vq_analysis {
class AnalysisManager;
}

namespace Vemo {
class Fcn;
}

namespace VQ::ir {
class LookupTable;
}

/// A chart's table comes and goes with its cache, so its address is no part of a hash.
template <>
struct rq::zero::PayloadHash<VQ::ir::LookupTable const*> {
    std::size_t operator()(VQ::ir::LookupTable const*) const noexcept { return 0; }
};
