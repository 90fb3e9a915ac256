#pragma once

#include <vq/model/core/Model.hpp>
#include <vq/model/meta/Handles.hpp>

#include <string>
#include <vector>

namespace vq_test {

/// One sentence for each way in which `model` is corrupt, and none if it is sound.
///
/// In a sound model both ends of every association agree, every contained element has exactly that container,
/// containment has no cycle, unique lists hold nothing twice, and every map entry stands under its element's
/// key. A proxy has no ends that could disagree, and a one-way reference may outlive its target.
///
/// It reads the model as it is stored, so it resolves no proxy and changes nothing. It needs no test
/// framework.
std::vector<std::string> findFaults(rq::zero::Model const& model);

/// What `property` of `element` holds, be it one element or many, with proxies left as they are.
std::vector<rq::zero::ModelElement> storedIn(rq::zero::ModelElement const& element,
                                             rq::zero::meta::Property const& property);

} // namespace vq_test
