/*
 * Holds the container and the operations that treat it as a whole, for sequences and sets alike.
 * Clearing and copying both end in `assign`, which exchanges the entire content within one
 * `change`.
 */
#pragma once

#include <vq/model/values/AbstractPrimitiveCollection.hpp>

namespace rq::zero {

/// Plain values of type `T` in the standard container `Values`.
template <class T, class Values>
class PrimitiveCollection : public AbstractPrimitiveCollection {
public:
    using value_type = T;

    meta::Type getCollectionType() const final { return meta::typeOf<T>(); }
    bool empty() const final { return m_values.empty(); }
    unsigned long size() const final { return m_values.size(); }
    std::vector<Value> getAllValues() const final { return Value::toValues(getCollectionType(), m_values); }

    void clear() final { assign({}); }

    /// Copies repeated values too, even into a unique sequence.
    void copyValues(PrimitiveCollection const& other) { assign(other.m_values); }
    void copyContents(AbstractOwnedCollection const& other) final {
        copyValues(sameKind<PrimitiveCollection>(other));
    }

protected:
    using AbstractPrimitiveCollection::AbstractPrimitiveCollection;

    Values m_values;

private:
    // `values` is a copy of its own, complete before the change starts, so a collection can be
    // copied onto itself.
    void assign(Values values) {
        change([&] {
            // Replacing nothing with nothing applies no exchange, though `change` still runs; {5}
            // to {} does apply one.
            if (!values.empty() || !empty())
                apply(internal::Exchange<Values>{&m_values, std::move(values)});
        });
    }
};

} // namespace rq::zero
