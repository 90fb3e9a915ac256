#pragma once

#include <vq/model/core/Edits.hpp>
#include <vq/model/properties/PropertyAccess.hpp>

#include <cmath>
#include <tuple>

/// An attribute is a plain value in a field of its element.
namespace rq::zero::internal {

/// The setter. It costs nothing if the value is equal to the stored one, and a NaN never is.
template <class T>
void setAttribute(ModelElement::Impl& owner, unsigned long index, T& field, T const& value) {
    owner.checkModifiable();
    if (field == value)
        return;
    Transaction transaction(owner.model());
    owner.notifyModifying(index);
    owner.apply(Exchange<T>{&field, value}, Effect::VALUE);
    transaction.commit();
}

/// Stricter than comparing with `T()`, which -0.0 equals.
template <class T>
bool isZero(T const& value) {
    if constexpr (std::is_floating_point_v<T>)
        return value == 0 && !std::signbit(value);
    else if constexpr (requires { T::fields(); })
        return std::apply([&](auto... field) { return (isZero(value.*field) && ...); }, T::fields());
    else
        return value == T();
}

template <class T>
class AttributeAccess final : public PropertyAccess {
public:
    using Setter = void (*)(Element&, T const&);

    /// A read-only attribute has no `setter`.
    AttributeAccess(meta::Property const& property, Locator<T> field, Setter setter)
        : PropertyAccess(property), m_field(field), m_setter(setter) {}

    Value get(Element const& element, Tag const&) const override {
        return Value::createPrimitiveValue<T>(property(), m_field(element));
    }

    bool holdsNothing(Element const& element) const override { return isZero(m_field(element)); }

    void set(Element& element, Value const& value, Tag const& tag) const override {
        if (m_setter)
            m_setter(element, value.getValue<T>());
        else
            PropertyAccess::set(element, value, tag);
    }

    Value getSaved(Storage const& storage) const override {
        return Value::createPrimitiveValue<T>(property(), saved(storage));
    }

    void restore(Element& element, Storage const& storage) const override {
        element.apply(Exchange<T>{&m_field(element), saved(storage)});
    }

private:
    T saved(Storage const& storage) const { return storage.savedValue(property()).template getValue<T>(); }

    Locator<T> m_field;
    Setter m_setter;
};

} // namespace rq::zero::internal
