/*
 * Keeps plain values in a vector and routes single-item edits through three private methods:
 * `insertAt`, `replaceAt` and `eraseAt`. They check the position first, then uniqueness where a
 * value comes in, and only then apply the edit inside `change`. The typed methods, the generic
 * ones and `SequenceInterface` all call them, so the same rules hold whichever way an edit
 * arrives.
 */
#pragma once

#include <vq/model/collections/PositionIterator.hpp>
#include <vq/model/values/PrimitiveCollection.hpp>

#include <algorithm>
#include <memory>
#include <vector>

namespace rq::zero {

/// An ordered list of plain values. If its property is unique, a value that it holds already is skipped, with
/// no notice. A position outside the list raises `PositionOutOfRange`.
template <class T>
class PrimitiveSequence final : public PrimitiveCollection<T, std::vector<T>> {
    using Base = PrimitiveCollection<T, std::vector<T>>;
    using Base::m_values;

public:
    class SequenceInterface;
    using const_iterator = internal::PositionIterator<PrimitiveSequence, T>;
    using iterator = const_iterator;

    explicit PrimitiveSequence(internal::MemberOf const& member) noexcept : Base(member) {}

    /// A sequence of the caller's own.
    PrimitiveSequence(ModelElement::CollectionPrivateTag, ModelElement::Impl* owner,
                      meta::Property const& property)
        : Base(owner, property) {}

    const_iterator begin() const noexcept { return {*this, 0}; }
    const_iterator end() const noexcept { return {*this, m_values.size()}; }

    T at(std::size_t position) const {
        this->checkPosition(position, m_values.size());
        return m_values[position];
    }

    // Checked like `at`, unlike the operator of `std::vector`. It returns a copy, so assigning to
    // the result does not edit the list.
    T operator[](std::size_t position) const { return at(position); }

    // Only sets memory aside; the content stays the same, so it does not go through `change`.
    void reserve(std::size_t count) { m_values.reserve(count); }
    void push_back(T const& value) { insertAt(m_values.size(), value); }

    /// Answers where the value stands: before `place`, or where a unique sequence had it.
    iterator insert(const_iterator const& place, T const& value) {
        // In a unique sequence [3, 5], inserting 5 before position 0 changes nothing and answers
        // position 1.
        return {*this, insertAt(place.positionIn(*this), value)};
    }

    iterator erase(const_iterator const& place) {
        eraseAt(place.positionIn(*this));
        // The items behind move up, so the same position now names the next one: erasing position
        // 1 of [4, 7, 9] answers position 1, which holds 9. After the last item is erased it
        // equals `end()`.
        return place;
    }

    AbstractPrimitiveCollection::Kind getKind() const override { return Base::SEQUENCE; }
    void genericAdd(Value const& value) override { push_back(value.getValue<T>()); }

    /// Removes the first equal value, if there is one.
    void genericRemove(Value const& value) override {
        // The test is needed because `find` answers the size for a missing value, which `eraseAt`
        // would refuse.
        if (std::size_t const position = find(value.getValue<T>()); position != m_values.size())
            eraseAt(position);
    }

    GenericPrimitiveInterface* getGenericInterface() const override {
        // The interface edits the sequence, hence the cast away from `const`. The sequence owns
        // it, so the pointer must not be deleted or used after the sequence is gone.
        if (!m_interface)
            m_interface = std::make_unique<SequenceInterface>(const_cast<PrimitiveSequence&>(*this));
        return m_interface.get();
    }

private:
    using Item = internal::VectorItem<std::vector<T>>;

    // Answers the size if the value is missing. It compares with `==`, so a NaN is never found,
    // and a unique sequence can take several.
    std::size_t find(T const& value) const {
        return static_cast<std::size_t>(std::find(m_values.begin(), m_values.end(), value) -
                                        m_values.begin());
    }

    // Without a property there is no uniqueness, and repeated values are taken.
    bool declines(T const& value) const {
        meta::Property const& property = this->getCollectionProperty();
        return property && property->getIsUnique() && find(value) != m_values.size();
    }

    std::size_t insertAt(std::size_t position, T const& value) {
        // Comes before the uniqueness test, so a bad position raises even for a value that would
        // be skipped.
        this->checkInsertPosition(position, m_values.size());
        if (declines(value))
            return find(value);
        this->change([&] { this->apply(Item::insertion(m_values, position, value)); });
        return position;
    }

    void replaceAt(std::size_t position, T const& value) {
        this->checkPosition(position, m_values.size());
        // The test covers the whole list, the item at `position` included. In a unique [1, 2, 3],
        // putting 3 at position 0 changes nothing, and neither does putting 1 there.
        if (!declines(value))
            this->change([&] {
                this->apply(internal::ItemExchange<std::vector<T>>{&m_values, position, value});
            });
    }

    void eraseAt(std::size_t position) {
        this->checkPosition(position, m_values.size());
        this->change([&] { this->apply(Item::removal(m_values, position)); });
    }

    mutable std::unique_ptr<GenericPrimitiveInterface> m_interface; ///< Made when first asked for.
};

// Adapts the sequence to callers that know only `Value` and an index. Values are unwrapped by
// `getValue<T>`, which raises on a type that does not fit before the sequence is touched.
template <class T>
class PrimitiveSequence<T>::SequenceInterface final : public GenericPrimitiveSequenceInterface {
public:
    explicit SequenceInterface(PrimitiveSequence& sequence) : m_sequence(sequence) {}

    Value genericAt(unsigned long index) const override {
        return Value::createPrimitiveValue(m_sequence.getCollectionType(), m_sequence.at(index));
    }

    void genericInsert(Value const& value, unsigned long index) override {
        // The position that `insertAt` answers is dropped, so the caller does not learn that a
        // unique sequence skipped the value.
        m_sequence.insertAt(index, value.getValue<T>());
    }
    void genericReplace(Value const& value, unsigned long index) override {
        m_sequence.replaceAt(index, value.getValue<T>());
    }
    void genericRemoveAt(unsigned long index) override { m_sequence.eraseAt(index); }

    int genericIndexOf(Value const& value) const override {
        std::size_t const position = m_sequence.find(value.getValue<T>());
        // Translates the size, which `find` gives for a missing value, into -1.
        return position == m_sequence.size() ? -1 : static_cast<int>(position);
    }

private:
    // The sequence owns this object, so a plain reference is enough.
    PrimitiveSequence& m_sequence;
};

} // namespace rq::zero
