#pragma once

#include <vq/model/core/ModelElement.hpp>

namespace rq::zero {
namespace query {

class AbstractQuery;

enum class SearchClassMatchMode { INCLUDE_SUBCLASSES, EXACT_CLASS };

/// The elements that a query or a term is about.
struct ClassMatch {
    meta::Class metaClass;
    SearchClassMatchMode mode = SearchClassMatchMode::INCLUDE_SUBCLASSES;

    bool matches(ModelElement const& element) const noexcept {
        ElementImpl const& core = *element.core();
        return mode == SearchClassMatchMode::EXACT_CLASS ? core.getMetaClass() == metaClass
                                                         : core.isInstanceOf(metaClass);
    }
};

} // namespace query

/// The base of a class's bundle of terms, which belongs to one query.
class ModelElement::Constrainables {
public:
    Constrainables(query::AbstractQuery& query, meta::Class const& metaClass,
                   query::SearchClassMatchMode mode)
        : m_query(query), m_match{metaClass, mode} {}
    Constrainables(Constrainables const&) = delete;
    Constrainables& operator=(Constrainables const&) = delete;

    query::AbstractQuery& getQuery() const noexcept { return m_query; }
    query::ClassMatch const& getClassMatch() const noexcept { return m_match; }

private:
    query::AbstractQuery& m_query;
    query::ClassMatch m_match;
};

namespace query {

/// Binds a static term to the class `C` and its subclasses.
template <class C>
struct MetaclassAttachment {
    ClassMatch getClassMatch() const { return {C::metaClass()}; }
};

/// Binds a term to its bundle, and so to the class and the match mode that the bundle was built with.
class InstanceAttachment {
public:
    explicit InstanceAttachment(ModelElement::Constrainables& bundle) noexcept : m_bundle(&bundle) {}

    ModelElement::Constrainables& getBundle() const noexcept { return *m_bundle; }
    ClassMatch getClassMatch() const noexcept { return m_bundle->getClassMatch(); }

private:
    ModelElement::Constrainables* m_bundle;
};

} // namespace query
} // namespace rq::zero
