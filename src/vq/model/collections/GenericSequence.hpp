#pragma once

#include <vq/model/collections/ElementSequenceBase.hpp>
#include <vq/model/collections/WrapperInterface.hpp>

namespace rq::zero {

class ElementSequenceBase::GenericSequence final
    : public WrapperInterface<ElementSequenceBase, GenericSequenceInterface> {
public:
    using WrapperInterface::WrapperInterface;

    /// An element that a unique sequence holds already trades places with the one at `index`. The index is
    /// one of the list as it stands when the call comes: where the element takes a proxy's place and other
    /// proxies for it go, it moves down with the members after them, and the end is then the last place.
    void genericEnsureAt(ModelElement const& element, unsigned long index) override;

    ModelElement genericAt(unsigned long index) const override;
    void genericInsert(ModelElement const& element, unsigned long index) override;
    void genericReplace(ModelElement const& element, unsigned long index) override;
    void genericRemoveAt(unsigned long index) override;
    int genericIndexOf(ModelElement const& element) const override;
};

} // namespace rq::zero
