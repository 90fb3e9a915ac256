#pragma once

#include <vq/model/core/ModelElement.hpp>
#include <vq/model/values/Value.hpp>

#include <vector>

namespace rq::zero {

/// An element collection, for a caller that does not know its element type.
///
/// An element that tests false is ignored. One of the wrong class raises `CannotAddIncompatibleTypes` where
/// it would change something, and is simply not found by a question.
class GenericCollectionInterface {
public:
    virtual ~GenericCollectionInterface() = default;

    virtual unsigned long genericSize() const = 0;
    virtual void genericAdd(ModelElement const& element) = 0;

    /// Has `element` stand at `index`. A collection without positions just adds it.
    virtual void genericEnsureAt(ModelElement const& element, unsigned long /*index*/) {
        genericAdd(element);
    }

    virtual void genericRemove(ModelElement const& element) = 0;
    virtual void genericClear() = 0;

    /// Empties the collection with no upkeep of other ends.
    virtual void genericBasicClear() = 0;

    virtual bool genericContains(ModelElement const& element) const = 0;

    virtual bool isSequenceInterface() const { return false; }
    virtual bool isMapInterface() const { return false; }
    virtual bool isMultimapInterface() const { return false; }
};

/// Indexes count unresolved proxies too. One out of range raises `PositionOutOfRange`.
class GenericSequenceInterface : public GenericCollectionInterface {
public:
    bool isSequenceInterface() const final { return true; }

    virtual ModelElement genericAt(unsigned long index) const = 0;
    virtual void genericInsert(ModelElement const& element, unsigned long index) = 0;
    virtual void genericReplace(ModelElement const& element, unsigned long index) = 0;
    virtual void genericRemoveAt(unsigned long index) = 0;

    /// -1 if it is absent. Resolves no proxy.
    virtual int genericIndexOf(ModelElement const& element) const = 0;
};

class GenericMapInterface : public GenericCollectionInterface {
public:
    bool isMapInterface() const final { return true; }

    /// Null if nothing is filed under `key`.
    virtual ModelElement genericGet(Value const& key) const = 0;
    virtual meta::Type getQualifierType() const = 0;

    /// In ascending order.
    virtual std::vector<Value> genericKeys() const = 0;
};

} // namespace rq::zero
