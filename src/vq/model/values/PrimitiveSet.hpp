#pragma once

#include <vq/model/values/PrimitiveCollection.hpp>

#include <set>

namespace rq::zero {

/// Plain values, each once, in ascending order. Two are the same when neither precedes the other. Every
/// operation gives its notice, even one that changes nothing.
template <class T, class Values>
class PrimitiveSetBase : public PrimitiveCollection<T, Values> {
    using Base = PrimitiveCollection<T, Values>;
    using Base::m_values;

public:
    using const_iterator = typename Values::const_iterator;

    const_iterator begin() const noexcept { return m_values.begin(); }
    const_iterator end() const noexcept { return m_values.end(); }

    void insert(T const& value) {
        this->change([&] {
            if (!m_values.contains(value))
                this->apply(Entry::insertion(m_values, value));
        });
    }

    void erase(T const& value) {
        this->change([&] {
            if (m_values.contains(value))
                this->apply(Entry::removal(m_values, value));
        });
    }

    AbstractPrimitiveCollection::Kind getKind() const final { return Base::SET; }
    void genericAdd(Value const& value) final { insert(value.getValue<T>()); }
    void genericRemove(Value const& value) final { erase(value.getValue<T>()); }

protected:
    using Base::Base;

private:
    using Entry = internal::NodeEntry<Values>;
};

template <class T>
class PrimitiveSet final : public PrimitiveSetBase<T, std::set<T>> {
public:
    explicit PrimitiveSet(internal::MemberOf const& member) : PrimitiveSetBase<T, std::set<T>>(member) {}

    /// A set of the caller's own.
    PrimitiveSet(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner,
                 meta::Property const& property)
        : PrimitiveSetBase<T, std::set<T>>(owner, property) {}
};

} // namespace rq::zero
