#pragma once

#include <vq/model/core/Model.hpp>

#include <string_view>

namespace rq::zero::io {

/// Reads the JSON that `JSONSerializer` writes, which docs/json-format.md describes. It trusts nothing.
class JSONParser {
public:
    /// Creates the elements of `text` in `model`, as one transaction, and answers their root, which has no
    /// container. Classes are found by name, so their metamodel must have been registered.
    ///
    /// Raises `InvalidJSON`, whose arguments are the line, the column and the reason, and then leaves the
    /// model as it was. What an observer raises, or is refused, reaches the caller as it is.
    ModelElement parse(std::string_view text, Model const& model) const;
};

} // namespace rq::zero::io
