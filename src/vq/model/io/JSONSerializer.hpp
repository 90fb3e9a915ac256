#pragma once

#include <vq/model/io/Serializer.hpp>

namespace rq::zero::io {

/// Writes the JSON that `JSONParser` reads, which docs/json-format.md describes. Equal models give equal
/// bytes.
///
/// What the reader would refuse is not written: elements that are nested too deeply raise `NestedTooDeeply`,
/// and an association that raw operations have left at odds raises `EndsDisagree`.
class JSONSerializer final : public Serializer {
public:
    std::string getFullyQualifiedKopsTypeName() const override { return "rq.zero.io.JSONSerializer"; }

private:
    std::string toText(ModelElement const& root) const override;
};

} // namespace rq::zero::io
