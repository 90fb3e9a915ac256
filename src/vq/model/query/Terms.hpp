#pragma once

#include <vq/model/query/Attachments.hpp>
#include <vq/model/query/Condition.hpp>
#include <vq/model/values/Value.hpp>

#include <compare>
#include <concepts>
#include <functional>
#include <string>
#include <utility>

namespace rq::zero::query {
namespace detail {

/// Whether an attribute of type `T` may be compared with a `U`. Nothing converts that would change its
/// meaning.
template <class U, class T>
concept ComparesWith = std::same_as<U, T> ||(internal::Integer<T>&& internal::Integer<U>) ||
                       (std::same_as<T, double> && (std::floating_point<U> || internal::Integer<U>)) ||
                       (std::same_as<T, std::u16string> &&
                        std::convertible_to<U const&, std::u16string_view> && !std::is_null_pointer_v<U>);

using Ordering = std::function<std::partial_ordering(Value const&)>;

/// How two integers of any widths and signs stand to each other, by their mathematical values.
template <class Left, class Right>
std::strong_ordering compareIntegers(Left left, Right right) {
    if (std::cmp_less(left, right))
        return std::strong_ordering::less;
    return std::cmp_equal(left, right) ? std::strong_ordering::equal : std::strong_ordering::greater;
}

/// How an attribute's value stands to `operand`.
template <class T, class U>
Ordering orderingAgainst(U const& operand) {
    if constexpr (internal::Integer<T>) {
        // A value is read only as its own type, whatever its width.
        return [operand = +operand](Value const& value) {
            return compareIntegers(value.getValue<T>(), operand);
        };
    } else {
        return [operand = T(operand)](Value const& value) { return value.getValue<T>() <=> operand; };
    }
}

// Each is false for an element outside `match`.
Condition compare(ClassMatch match, meta::Property property, Ordering ordering,
                  bool (*accepts)(std::partial_ordering));
Condition refersTo(ClassMatch match, meta::Property property, ModelElement target, bool expected);
Condition contains(ClassMatch match, meta::Property property, ModelElement member);

} // namespace detail

/// A property of type `T`, as something to put conditions on. The attachment `A` says which elements the term
/// is about; a condition on it is false for all others.
template <class T, class A, bool = false>
class AbstractConstrainable {
public:
    AbstractConstrainable(A const& attachment, meta::Property const& property)
        : attachment(attachment), property(property) {}
    AbstractConstrainable(AbstractConstrainable const&) = delete;
    AbstractConstrainable& operator=(AbstractConstrainable const&) = delete;
    virtual ~AbstractConstrainable() = default;

    A const attachment;
    meta::Property const property;
};

/// The term of an attribute. Doubles compare by IEEE rules, and text by its code units.
template <class T, class A, bool = false, class = void>
class ConstrainableWithAttachment : public AbstractConstrainable<T, A> {
public:
    using AbstractConstrainable<T, A>::AbstractConstrainable;

    // clang-format off
    Condition operator==(detail::ComparesWith<T> auto const& value) const { return compare(value, [](std::partial_ordering order) { return order == 0; }); }
    Condition operator!=(detail::ComparesWith<T> auto const& value) const { return compare(value, [](std::partial_ordering order) { return order != 0; }); }
    Condition operator< (detail::ComparesWith<T> auto const& value) const { return compare(value, [](std::partial_ordering order) { return order <  0; }); }
    Condition operator<=(detail::ComparesWith<T> auto const& value) const { return compare(value, [](std::partial_ordering order) { return order <= 0; }); }
    Condition operator> (detail::ComparesWith<T> auto const& value) const { return compare(value, [](std::partial_ordering order) { return order >  0; }); }
    Condition operator>=(detail::ComparesWith<T> auto const& value) const { return compare(value, [](std::partial_ordering order) { return order >= 0; }); }
    // clang-format on

private:
    Condition compare(auto const& value, bool (*accepts)(std::partial_ordering)) const {
        return detail::compare(this->attachment.getClassMatch(), this->property,
                               detail::orderingAgainst<T>(value), accepts);
    }
};

/// The term of a property that holds elements of class `T`.
template <class T, class A>
class ConstrainableRelationWithAttachment : public AbstractConstrainable<T, A> {
public:
    using AbstractConstrainable<T, A>::AbstractConstrainable;

    /// For a single relation; a collection raises `InvalidValue`. A reference that tests false equals null.
    Condition operator==(T const& target) const { return refersTo(target, true); }
    Condition operator!=(T const& target) const { return refersTo(target, false); }

    Condition contains(T const& member) const {
        return detail::contains(this->attachment.getClassMatch(), this->property, member);
    }

private:
    Condition refersTo(T const& target, bool expected) const {
        return detail::refersTo(this->attachment.getClassMatch(), this->property, target, expected);
    }
};

/// The static term of a collection, which can only be asked what it contains.
template <class T, class A>
struct ConstrainableCollection {
    ConstrainableCollection(A const& attachment, meta::Property const& property)
        : term(attachment, property) {}

    Condition contains(T const& member) const { return term.contains(member); }

    ConstrainableRelationWithAttachment<T, A> const term;
};

// The static terms of the class `C`.

template <class T, class C>
using AttributeTerm = ConstrainableWithAttachment<T, MetaclassAttachment<C>>;

template <class T, class C>
using RelationTerm = ConstrainableRelationWithAttachment<T, MetaclassAttachment<C>>;

template <class T, class C>
using CollectionTerm = ConstrainableCollection<T, MetaclassAttachment<C>>;

// The terms of a bundle.

template <class T>
using BundledAttribute = ConstrainableWithAttachment<T, InstanceAttachment>;

template <class T>
using BundledRelation = ConstrainableRelationWithAttachment<T, InstanceAttachment>;

} // namespace rq::zero::query
