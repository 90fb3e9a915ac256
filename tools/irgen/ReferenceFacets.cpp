#include "Facet.hpp"

namespace irgen::facets {

constexpr Facet reference{
    .declarations = R"(
${doc}
    ${T} get${Name}() const { return rq::zero::internal::getReference<${T}>(*this, Index::${name}, m_${name}); }
    bool has${Name}() const { return static_cast<bool>(m_${name}); }
    void set${Name}(${T} const& value);
    void basicSet${Name}(${T} const& value);
)",
    .definitions = R"(
void ${Type}::Impl::set${Name}(${T} const& value) {
    internal::setReference(*this, Meta::${name}(), m_${name}, value);
}

void ${Type}::Impl::basicSet${Name}(${T} const& value) {
    internal::basicSetReference(*this, m_${name}, value);
}

)",
    .linkField = R"(
    rq::zero::ModelElement m_${name};
)",
    .binding = R"(
    internal::bindReference<&Impl::m_${name}>(${property});
)",
};

constexpr Facet linkedFromBuilder{
    .linkOne = R"(
    if (level.wasGiven(Index::${name}))
        set${Name}(level.m_${name});
)",
};

constexpr Facet containerReference{
    .declarations = R"(
${doc}
    ${T} get${Name}() const { return rq::zero::internal::getContainer<${T}>(*this, Index::${name}); }
    bool has${Name}() const { return isContainedThrough(Index::${name}); }
    void set${Name}(${T} const& value);
    void basicSet${Name}(${T} const& value);
)",
    .definitions = R"(
void ${Type}::Impl::set${Name}(${T} const& value) {
    internal::setContainer(*this, Meta::${name}(), value);
}

void ${Type}::Impl::basicSet${Name}(${T} const& value) {
    internal::basicSetContainer(*this, Meta::${name}(), value);
}

)",
    .binding = R"(
    internal::bindContainerReference(${property});
)",
};

constexpr Facet singleChild{
    .declarations = R"(
    ${T} createInto${Name}(${T}::BuilderWrapper builder, boost::uuids::uuid const& uuid);
)",
    .definitions = R"(
${T} ${Type}::Impl::createInto${Name}(${T}::BuilderWrapper builder, boost::uuids::uuid const& uuid) {
    return internal::createInto(*this, builder, uuid, [this](${T} const& child) { set${Name}(child); });
}

)",
    .builderOperations = R"(
    B& set${Name}(rq::zero::NestedBuilder<${T}> child) {
        BuilderImpl::doSet${Name}(child.release());
        return given(Index::${name});
    }
)",
    .levelOperations = R"(
    void doSet${Name}(ChildBuilder child) { m_${name} = std::move(child); }
    ${T} get${Name}() const { return createIfAny<${T}>(m_${name}); }
)",
    .levelField = R"(
    ChildBuilder m_${name};
)",
    .childCase = R"(
    case Index::${name}:
        doSet${Name}(std::move(child));
        return Index::${name};
)",
    .createOne = R"(
    if (level.wasGiven(Index::${name}))
        set${Name}(level.get${Name}());
)",
};

} // namespace irgen::facets
