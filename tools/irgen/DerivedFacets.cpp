/*
 * Derived properties get declarations and bindings but no field and no builder text, and the
 * bodies of their getters and setters come from outside these facets.
 */
#include "Facet.hpp"

namespace irgen::facets {

constexpr Facet derivedValue{
    .declarations = R"(
${doc}
    ${T} get${Name}() const;
)",
};

// The test calls the getter, so it costs a full computation of the value.
constexpr Facet derivedReference{
    .declarations = R"(
    bool has${Name}() const { return static_cast<bool>(get${Name}()); }
)",
};

constexpr Facet derivedReadOnly{
    .binding = R"(
    internal::bindDerived<&Impl::get${Name}>(${property});
)",
};

constexpr Facet derivedWritable{
    .declarations = R"(
    void set${Name}(${Parameter} value);
)",
    .binding = R"(
    internal::bindDerived<&Impl::get${Name}, &Impl::set${Name}>(${property});
)",
};

constexpr Facet derivedList{
    .declarations = R"(
${doc}
    std::vector<${T}> get${Name}() const;
)",
    .binding = R"(
    internal::bindDerivedList(${property});
)",
};

} // namespace irgen::facets
