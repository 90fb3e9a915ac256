#pragma once

#include <vq/model/core/Model.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace vq_test {

/// All that some linked models hold at one moment, in a form to compare. Taking it changes nothing.
struct ModelState {
    explicit ModelState(std::vector<rq::zero::Model> const& models);

    /// The JSON of each top-level element, and a line for each stored link, which tells a proxy from its
    /// element where JSON does not.
    std::string text;
    std::size_t proxyCount = 0;
};

/// The JSON of `element` with all that it contains.
std::string toJson(rq::zero::ModelElement const& element);

/// The JSON of each top-level element.
std::vector<std::string> toJson(rq::zero::Model const& model);

} // namespace vq_test
