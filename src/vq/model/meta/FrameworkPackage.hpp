#pragma once

namespace rq::zero::meta {

class MetaRegistry;

/// Registers what every metamodel builds on: the standard primitive types and the class `ModelElement`.
void registerFrameworkPackage(MetaRegistry& registry);

} // namespace rq::zero::meta
