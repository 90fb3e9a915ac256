/*
 * These snippets are the text for properties that hold many values. A stored collection is put
 * together from an accessor facet, the shared `collection` facet, one that declares and binds the
 * field, and one that says how a builder fills it, while a subset is complete in itself. The
 * pieces meet only through generated names: the `m_${name}` of `linkField` is what getters,
 * bindings and creation use, and the level's own `m_${name}` is what the builder operations fill.
 * A changed name must therefore change in all of them.
 */
#include "Facet.hpp"

namespace irgen::facets {

constexpr Facet elementCollection{
    .declarations = R"(
${doc}
    ${Collection} const& get${Name}() const { return rq::zero::internal::getCollection(m_${name}); }
    ${Collection}& get${Name}Mutable() { return rq::zero::internal::getCollection(m_${name}); }
)",
};

// The list form of `add` is here because only collections of plain values offer it. Its `doAdd`
// overloads the single-item one in `builtFromItems` and needs the `std::vector<${T}>` declared
// there. It inserts at the end, so repeated calls accumulate.
constexpr Facet plainCollection{
    .declarations = R"(
${doc}
    ${Collection} const& get${Name}() const { return m_${name}; }
    ${Collection}& get${Name}Mutable() { return m_${name}; }
)",
    .builderOperations = R"(
    B& add${Name}(std::initializer_list<${T}> items) {
        BuilderImpl::doAdd${Name}(items);
        return given(Index::${name});
    }

)",
    .levelOperations = R"(
    void doAdd${Name}(std::initializer_list<${T}> items) { m_${name}.insert(m_${name}.end(), items); }
)",
};

constexpr Facet collection{
    .declarations = R"(
    bool has${Name}() const { return !m_${name}.empty(); }
)",
    .levelOperations = R"(
    void doClear${Name}() { m_${name}.clear(); }
)",
};

constexpr Facet unkeyedField{
    .linkField = R"(
    ${Collection} m_${name}{{*this, Meta::${name}()}};
)",
    .binding = R"(
    internal::bindCollection<&Impl::m_${name}>(${property});
)",
};

// `${getKey}` goes to the field and to the binding alike, so both read the key through the same
// getter. The name exists only for a property with a key.
constexpr Facet keyedField{
    .linkField = R"(
    ${Collection} m_${name}{{*this, Meta::${name}()}, rq::zero::internal::KeyBy<${getKey}>()};
)",
    .binding = R"(
    internal::bindCollection<&Impl::m_${name}, ${getKey}>(${property});
)",
};

// Items wait in the builder level's vector, and `given` records the index that `linkMany` later
// tests with `wasGiven`. An operation that fills the vector without `given` would have its items
// left out of the new element.
constexpr Facet builtFromItems{
    .builderOperations = R"(
    B& add${Name}(${Parameter} item) {
        BuilderImpl::doAdd${Name}(item);
        return given(Index::${name});
    }
)",
    .levelOperations = R"(
    void doAdd${Name}(${Parameter} item) { m_${name}.push_back(item); }
)",
    .levelField = R"(
    std::vector<${T}> m_${name};
)",
    .valueCase = R"(
    case Index::${name}:
        doAdd${Name}(value.getValue<${T}>());
        return Index::${name};
)",
    .linkMany = R"(
    if (level.wasGiven(Index::${name}))
        internal::addAll(m_${name}, level.m_${name});
)",
};

// A child needs its parent first, so the level stores child builders rather than elements, and
// `createMany` turns them into elements once the parent exists.
constexpr Facet manyChildren{
    .declarations = R"(
    ${T} createInto${Name}(${T}::BuilderWrapper builder, boost::uuids::uuid const& uuid);
)",
    .definitions = R"(
${T} ${Type}::Impl::createInto${Name}(${T}::BuilderWrapper builder, boost::uuids::uuid const& uuid) {
    return internal::createInto(*this, builder, uuid, [this](${T} const& child) {
        internal::addTo(get${Name}Mutable(), child);
    });
}

)",
    .builderOperations = R"(
    B& add${Name}(rq::zero::NestedBuilder<${T}> child) {
        BuilderImpl::doAdd${Name}(child.release());
        return given(Index::${name});
    }
)",
    .levelOperations = R"(
    void doAdd${Name}(ChildBuilder child) { m_${name}.push_back(std::move(child)); }
)",
    .levelField = R"(
    std::vector<ChildBuilder> m_${name};
)",
    .childCase = R"(
    case Index::${name}:
        doAdd${Name}(std::move(child));
        return Index::${name};
)",
    .createMany = R"(
    if (level.wasGiven(Index::${name}))
        internal::createAll<${T}>(m_${name}, level.m_${name}, level.builder());
)",
};

// The field is constructed from `m_${superset}`. Fields are private and initialised in the order
// of the table, so the superset has to belong to the same class and stand before the subset.
constexpr Facet subset{
    .declarations = R"(
${doc}
    ${Collection} const& get${Name}() const { return m_${name}; }
    ${Collection}& get${Name}Mutable() { return m_${name}; }
    bool has${Name}() const { return !m_${name}.empty(); }
)",
    .linkField = R"(
    ${Collection} m_${name}{{*this, Meta::${name}()}, m_${superset}};
)",
    .binding = R"(
    internal::bindSubset<&Impl::m_${name}>(${property});
)",
};

} // namespace irgen::facets
