#pragma once

#include <vq/model/properties/PropertyAccess.hpp>

/// A reference is one element in a field. It may be a containment, and may have an opposite end.
namespace rq::zero::internal {

/// What the getter answers for a field that holds a proxy or a destroyed element. A proxy gives way to its
/// element if that is at hand and agrees; a destroyed element of another model is dropped.
[[gnu::noinline]] ModelElement resolveReference(ModelElement::Impl const& owner, unsigned long index,
                                                ModelElement const& field);

template <class Target>
Target getReference(ModelElement::Impl const& owner, unsigned long index, ModelElement const& field) {
    if (field.isNull() || field.isLive())
        return knownAs<Target>(field);
    return knownAs<Target>(resolveReference(owner, index, field));
}

/// Re-points a reference: the old target lets go of `owner` before the new one takes it.
void setReference(ModelElement::Impl& owner, meta::Property const& property, ModelElement& field,
                  ModelElement const& target);

/// Changes the field, and nothing else.
void basicSetReference(ModelElement::Impl& owner, ModelElement& field, ModelElement const& target);

/// The element in `value`, which may be null. Raises unless the value's type is `property`'s or below it.
ModelElement elementFor(meta::Property const& property, Value const& value);

class ReferenceAccess final : public PropertyAccess {
public:
    ReferenceAccess(meta::Property const& property, Locator<ModelElement> field)
        : PropertyAccess(property), m_field(field) {}

    Value get(Element const& element, Tag const& tag) const override;
    bool has(Element const& element) const override { return static_cast<bool>(m_field(element)); }
    bool holdsNothing(Element const& element) const override { return m_field(element).isNull(); }
    void set(Element& element, Value const& value, Tag const& tag) const override;

    ModelElement follow(Element const& element) const override;
    bool holds(Element const& element, ModelElement const& other) const override {
        return m_field(element) == other;
    }
    void inverseAdd(Element& element, ModelElement const& other) const override;
    void inverseRemove(Element& element, ModelElement const& other) const override;
    bool containsProxyTo(Element const& element, ModelElement const& other) const override;
    void convertToProxy(Element& element, ModelElement const& other,
                        ModelElement const& proxy) const override;

    void destroyContents(Element& element, bool announce, bool runHooks) const override;
    void disassociate(Element& element) const override;
    void basicDisassociate(Element& element) const override;
    void leaveProxiesAtOtherEnds(Element& element, boost::optional<ProxyId>& id) const override;
    void release(Element& element) const noexcept override { m_field(element) = {}; }
    void releaseDestroyed(Element& element) const noexcept override;

    Value getSaved(Storage const& storage) const override;
    void restore(Element& element, Storage const& storage) const override;

private:
    ModelElement saved(Storage const& storage) const {
        return elementFor(property(), storage.savedValue(property()));
    }

    Locator<ModelElement> m_field;
};

} // namespace rq::zero::internal
