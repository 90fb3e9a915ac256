#pragma once

#include <vq/ir/Classes.hpp>

#include <string>

namespace VQ::log {

/// The chart with all that it contains, as JSON in UTF-8. `rq::zero::io::JSONParser` reads it back.
/// Raises what `rq::zero::io::JSONSerializer` does.
std::string serializeChartToJSON(VQ::ir::Chart const& chart);

} // namespace VQ::log
