/*
 * Holds the text templates for attributes of generated classes, one Facet for each way an
 * attribute can behave. A facet fills only the pieces it contributes, such as a declaration, a
 * binding or a builder field, and the placeholders stand for the attribute's names and types.
 */
#include "Facet.hpp"

namespace irgen::facets {

constexpr Facet attribute{
    .declarations = R"(
${doc}
    ${Result} get${Name}() const { return m_${name}; }
)",
    .valueField = R"(
    ${T} m_${name}{${default}};
)",
};

// Gives no definition, so the body of the setter has to be written elsewhere or the generated code
// will not link.
constexpr Facet customSetter{
    .declarations = R"(
    void set${Name}(${Parameter} value);
)",
    .binding = R"(
    internal::bindAttribute<&Impl::m_${name}, &Impl::set${Name}>(${property});
)",
};

constexpr Facet setter{
    .declarations = customSetter.declarations,
    .definitions = R"(
void ${Type}::Impl::set${Name}(${Parameter} value) {
    internal::setAttribute(*this, Index::${name}, m_${name}, value);
}

)",
    .binding = customSetter.binding,
};

constexpr Facet noSetter{
    .binding = R"(
    internal::bindAttribute<&Impl::m_${name}>(${property});
)",
};

constexpr Facet builtFromValue{
    .builderOperations = R"(
    B& set${Name}(${Parameter} value) {
        BuilderImpl::doSet${Name}(value);
        return given(Index::${name});
    }
)",
    .levelOperations = R"(
    void doSet${Name}(${Parameter} value) { m_${name} = value; }
)",
    .levelField = R"(
    ${T} m_${name}{${default}};
)",
    .valueCase = R"(
    case Index::${name}:
        doSet${Name}(value.getValue<${T}>());
        return Index::${name};
)",
};

// The copied piece starts with a comma because it continues a constructor's initializer list,
// which therefore needs an entry before it.
constexpr Facet copiedFromBuilder{
    .levelOperations = R"(
    ${T} get${Name}() const { return wasGiven(Index::${name}) ? m_${name} : decltype(m_${name}){${default}}; }
)",
    .copyFromBuilder = R"(,
      m_${name}(level.get${Name}()))",
};

} // namespace irgen::facets
