#pragma once

#include <vq/model/properties/PropertyAccess.hpp>

/// A derived property is computed by a hand-written getter, and stored nowhere.
namespace rq::zero::internal {

/// A derived value or single reference.
template <class T>
class DerivedAccess final : public PropertyAccess {
public:
    using Getter = T (*)(Element const&);
    using Setter = void (*)(Element&, T const&);

    DerivedAccess(meta::Property const& property, Getter getter, Setter setter)
        : PropertyAccess(property), m_getter(getter), m_setter(setter) {}

    Value get(Element const& element, Tag const&) const override {
        return Value::create<T>(property()->getType(), m_getter(element));
    }

    bool has([[maybe_unused]] Element const& element) const override {
        if constexpr (AnyHandle<T>)
            return static_cast<bool>(m_getter(element));
        else
            return true;
    }

    void set(Element& element, Value const& value, Tag const& tag) const override {
        if (m_setter)
            m_setter(element, value.getValue<T>());
        else
            PropertyAccess::set(element, value, tag);
    }

private:
    Getter m_getter;
    Setter m_setter;
};

/// A list that its getter builds anew. There is no collection object for a value to refer to.
class DerivedListAccess final : public PropertyAccess {
public:
    using PropertyAccess::PropertyAccess;

    Value get(Element const&, Tag const&) const override { refuseRead(); }
    bool has(Element const&) const override { refuseRead(); }

private:
    [[noreturn]] void refuseRead() const {
        refuse<rq0::messages::CannotReflectProperty>(property()->getQualifiedName());
    }
};

} // namespace rq::zero::internal
