/*
 * Gives a typed collection the untyped generic interface by forwarding to its
 * `ReferenceCollection` side. The wrapper holds only a reference, so the collection must outlive
 * it.
 */
#pragma once

#include <vq/model/collections/ReferenceCollection.hpp>

namespace rq::zero {

/// The part of a generic interface that all element collections share.
template <class Collection, class Interface = GenericCollectionInterface>
class WrapperInterface : public Interface {
public:
    explicit WrapperInterface(Collection& collection) : m_collection(collection) {}

    unsigned long genericSize() const override { return base().countMembers(); }
    void genericAdd(ModelElement const& element) override { base().genericAdd(element); }
    void genericRemove(ModelElement const& element) override { base().genericRemove(element); }
    void genericClear() override { base().removeAllMembers(); }
    void genericBasicClear() override { base().basicClear(); }

    bool genericContains(ModelElement const& element) const override {
        // An element that the collection cannot hold answers false here and never reaches
        // `hasMember`.
        return base().canHold(element) && base().hasMember(element);
    }

protected:
    Collection& collection() const noexcept { return m_collection; }

private:
    // Access is checked against `ReferenceCollection`, so `countMembers` can be called even on a
    // collection that redeclares it as protected, as `SubsetView` does.
    ReferenceCollection& base() const noexcept { return m_collection; }

    Collection& m_collection;
};

} // namespace rq::zero
