#pragma once

#include <string_view>
#include <support/ChartFixture.hpp>
#include <utility>
#include <vector>

namespace vq_test {

/// An element for the terms of one property to select, alone in a model of its own. Its class is the concrete
/// class that the terms are about, or the first that derives from it. Failures name the property and the
/// class.
class TermProbe {
public:
    TermProbe(meta::Class const& metaClass, meta::Property const& property);

    Model const& model() const noexcept { return m_model; }

    /// The property's value, as reflection reads it.
    Value value() const;

    /// A new element of the property's type, which the property now refers to or holds.
    ModelElement give();

    /// A new element of the property's type, which the property does not hold.
    ModelElement stranger();

    /// Expects a term to name the property.
    void expectNames(meta::Property const& named) const;

    /// Expects the element to be found where a condition holds, and not where it fails.
    void expectSelection(std::vector<ModelElement> const& whereHolds,
                         std::vector<ModelElement> const& whereFails) const;

private:
    ModelElement create(meta::Type const& type) const;

    meta::Property m_property;
    testing::ScopedTrace m_trace;
    Model m_model = Model::create();
    ModelElement m_element;
};

namespace detail {

// The conditions on a property that hold for the probe's element and that fail for it, to be made from any
// term of the property: the static one, whose kind picks the conditions, or a bundle's.

template <class T, class A>
auto conditionsOn(query::ConstrainableWithAttachment<T, A> const&, TermProbe& probe) {
    T const value = probe.value().getValue<T>();
    return [value](auto const& term) { return std::pair(term == value, term != value); };
}

template <class T, class A>
auto conditionsOn(query::ConstrainableRelationWithAttachment<T, A> const&, TermProbe& probe) {
    T const target = cast<T>(probe.give());
    return [target](auto const& term) { return std::pair(term == target, term != target); };
}

template <class T, class A>
auto conditionsOn(query::ConstrainableCollection<T, A> const&, TermProbe& probe) {
    T const member = cast<T>(probe.give());
    T const stranger = cast<T>(probe.stranger());
    return [member, stranger](auto const& term) {
        return std::pair(term.contains(member), term.contains(stranger));
    };
}

template <class T, class A>
meta::Property const& propertyOf(query::AbstractConstrainable<T, A> const& term) {
    return term.property;
}

template <class T, class A>
meta::Property const& propertyOf(query::ConstrainableCollection<T, A> const& term) {
    return term.term.property;
}

template <class C>
std::vector<ModelElement> found(query::Query<C> const& query) {
    std::vector<C> const elements = query.find();
    return {elements.begin(), elements.end()};
}

} // namespace detail

/// Expects the static term `term` of a property of `C`, and the member of `C::Constrainables` for it, each to
/// name `property` and to select an element of `C` where a condition on the property holds and not where it
/// fails. An attribute is compared with its value, a single relation with an element that it is given, and a
/// collection is asked for a member that it is given and for one that it does not hold.
template <class C, class Term, class Bundled, class Level>
void expectTermsSelect(Term const& term, Bundled Level::*member, meta::Property const& property) {
    TermProbe probe(C::metaClass(), property);
    auto const conditionsOn = detail::conditionsOn(term, probe);

    auto const expectSelects = [&](std::string_view which, auto const& termOf) {
        SCOPED_TRACE(which);
        query::Query<C> holds(probe.model());
        query::Query<C> fails(probe.model());
        probe.expectNames(detail::propertyOf(termOf(holds)));
        holds.where(conditionsOn(termOf(holds)).first);
        fails.where(conditionsOn(termOf(fails)).second);
        probe.expectSelection(detail::found(holds), detail::found(fails));
    };
    expectSelects("the static term", [&](query::Query<C> const&) -> Term const& { return term; });
    expectSelects("the bundle's member", [&](query::Query<C> const& query) -> Bundled const& {
        return query.constrainables().*member;
    });
}

} // namespace vq_test
