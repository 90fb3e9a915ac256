#pragma once

#include <vq/model/properties/PropertyAccess.hpp>

/// A container reference is the child's end of a containment. It has no field: it is the element's container,
/// if that holds the element through the opposite property.
namespace rq::zero::internal {

template <class Target>
Target getContainer(ModelElement::Impl const& child, unsigned long index) noexcept {
    bool const isHeld = child.isContainedThrough(index) && child.basicContainer()->isValid();
    return Target(KnownClass(), isHeld ? child.basicContainer() : nullptr);
}

/// Moves `child` to `container`, which must be null or a live element of the same model outside `child`.
void setContainer(ModelElement::Impl& child, meta::Property const& property, ModelElement const& container);

/// Records the container, and nothing else.
void basicSetContainer(ModelElement::Impl& child, meta::Property const& property,
                       ModelElement const& container);

class ContainerReferenceAccess final : public PropertyAccess {
public:
    using PropertyAccess::PropertyAccess;

    Value get(Element const& element, Tag const&) const override;
    bool has(Element const& element) const override { return static_cast<bool>(follow(element)); }
    void set(Element& element, Value const& value, Tag const&) const override;

    ModelElement follow(Element const& element) const override;
    bool holds(Element const& element, ModelElement const& other) const override {
        return follow(element) == other;
    }
    void inverseAdd(Element& element, ModelElement const& other) const override;
    void inverseRemove(Element& element, ModelElement const& other) const override;

    void save(Element const& element, Storage& storage) const override;
    Value getSaved(Storage const& storage) const override;
    bool equalsSaved(Element const& element, Storage const& storage) const override;
    void restore(Element& element, Storage const& storage) const override;
};

} // namespace rq::zero::internal
