/*
 * Collects the serializer's output in a local string, so an error hands no partial text back.
 */
#include <vq/log/ChartToJSON.hpp>
#include <vq/model/io/JSONSerializer.hpp>

namespace VQ::log {

std::string serializeChartToJSON(VQ::ir::Chart const& chart) {
    using namespace rq::zero::io;
    std::string text;
    JSONSerializer().serialize(chart, SerializationOutput::forUTF8String(text));
    return text;
}

} // namespace VQ::log
