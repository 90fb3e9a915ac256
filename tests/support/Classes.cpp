/*
 * Walks a package tree depth first and gathers the classes that can be instantiated; a package's
 * own classes come before those of its subpackages.
 */
#include "Classes.hpp"

namespace vq_test {
namespace {

using namespace rq::zero;

void collect(meta::Package const& package, std::vector<meta::Class>& classes) {
    // A type that is not a class becomes null in the cast and is passed over.
    for (meta::Type const& type : package->getOwnedTypes())
        if (auto const metaClass = cast<meta::Class>(type); metaClass && !metaClass->getIsAbstract())
            classes.push_back(metaClass);
    for (meta::Package const& subpackage : package->getSubpackages())
        collect(subpackage, classes);
}

} // namespace

std::vector<meta::Class> concreteClassesIn(meta::Package const& package) {
    std::vector<meta::Class> classes;
    collect(package, classes);
    return classes;
}

} // namespace vq_test
