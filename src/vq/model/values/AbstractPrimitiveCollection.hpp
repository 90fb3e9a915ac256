#pragma once

#include <vq/model/collections/AbstractOwnedCollection.hpp>
#include <vq/model/values/Value.hpp>

#include <vector>

namespace rq::zero {

class GenericPrimitiveInterface {
public:
    virtual ~GenericPrimitiveInterface() = default;
};

/// A sequence of plain values by position. An index out of range raises `PositionOutOfRange`.
class GenericPrimitiveSequenceInterface : public GenericPrimitiveInterface {
public:
    virtual Value genericAt(unsigned long index) const = 0;
    virtual void genericInsert(Value const& value, unsigned long index) = 0;
    virtual void genericReplace(Value const& value, unsigned long index) = 0;
    virtual void genericRemoveAt(unsigned long index) = 0;

    /// -1 if it is absent.
    virtual int genericIndexOf(Value const& value) const = 0;
};

/// A collection of plain values, for a caller that does not know their type. A value of another type raises
/// `CannotCastIncompatibleTypes` before anything changes.
class AbstractPrimitiveCollection : public AbstractOwnedCollection {
public:
    enum Kind { SET = 0, SEQUENCE = 1 };

    virtual Kind getKind() const = 0;
    virtual unsigned long size() const = 0;
    virtual std::vector<Value> getAllValues() const = 0;

    virtual void clear() = 0;
    virtual void genericAdd(Value const& value) = 0;
    virtual void genericRemove(Value const& value) = 0;

    /// A `GenericPrimitiveSequenceInterface` for a sequence, null for a set. The collection owns it.
    virtual GenericPrimitiveInterface* getGenericInterface() const { return nullptr; }

protected:
    using AbstractOwnedCollection::AbstractOwnedCollection;
};

} // namespace rq::zero
