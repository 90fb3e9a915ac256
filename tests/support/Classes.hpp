#pragma once

#include <vq/ir.hpp>

#include <vector>

namespace vq_test {

/// The concrete classes of `package` and of the packages inside it, in the order of their declaration.
std::vector<rq::zero::meta::Class> concreteClassesIn(rq::zero::meta::Package const& package);

} // namespace vq_test
