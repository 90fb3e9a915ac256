#pragma once

#include <vq/model/collections/ElementSequenceBase.hpp>
#include <vq/model/collections/PositionIterator.hpp>
#include <vq/model/collections/TypedReferenceCollection.hpp>

#include <algorithm>
#include <iterator>
#include <vector>

namespace rq::zero {

/// An ordered list of elements of class `T`.
///
/// Adding an element sets its end of the association, which takes it out of the list that it was in, and
/// removing it clears that end. Reading a position resolves a proxy there. A position outside the list raises
/// `PositionOutOfRange`, and adding a container's ancestor `CircularContainment`; nothing changes then.
template <class T>
class ElementSequence final : public TypedReferenceCollection<T, ElementSequenceBase> {
    using Base = TypedReferenceCollection<T, ElementSequenceBase>;

public:
    using const_iterator = internal::PositionIterator<ElementSequence, T>;
    using iterator = const_iterator;

    /// One position, to assign an element to.
    class ElementReference {
    public:
        ElementReference(ElementSequence& sequence, std::size_t position) noexcept
            : m_sequence(sequence), m_position(position) {}
        ElementReference(ElementReference const&) = delete;

        /// Raises for an element that tests false, and for one that a unique list holds elsewhere, as itself
        /// or as a proxy.
        void operator=(T const& element) { m_sequence.assignAt(m_position, element); }

        operator T() const { return m_sequence.at(m_position); }
        T operator->() const { return *this; }

    private:
        ElementSequence& m_sequence;
        std::size_t m_position;
    };

    explicit ElementSequence(internal::MemberOf const& member) noexcept : Base(member) {}

    /// A sequence of the caller's own. With a `bloomFilter`, `contains` seldom searches for an absent
    /// element.
    ElementSequence(ModelElement::Impl* owner, bool isUnique, meta::Property const& property,
                    meta::Property const& opposite,
                    std::unique_ptr<SaturatedBloomFilter> bloomFilter = nullptr)
        : Base(owner, isUnique, property, opposite, std::move(bloomFilter)) {}

    const_iterator begin() const noexcept { return {*this, 0}; }
    const_iterator end() const noexcept { return {*this, this->size()}; }

    T at(std::size_t position) const { return internal::knownAs<T>(this->elementAt(position)); }
    T operator[](std::size_t position) const { return at(position); }
    T front() const { return at(0); }
    T back() const { return at(this->size() - 1); }
    ElementReference referenceAt(std::size_t position) noexcept { return {*this, position}; }

    /// Asks the element where its end is single-valued, and so takes constant time. Never true of a proxy.
    bool contains(T const& element) const { return this->hasMember(element); }

    /// Appends, in amortised constant time. Ignores an element that tests false, and one that a unique list
    /// holds, as itself or as a proxy; there an element that comes where a proxy for it stands takes its
    /// place.
    void add(T const& element) { this->addMember(element); }

    /// Answers where the element stands: before `place`, where a unique list had it or a proxy for it, or at
    /// the end if it tests false.
    iterator insert(const_iterator place, T const& element) {
        return {*this, this->insertAt(place.positionIn(*this), element)};
    }

    /// The same as assigning to the position's `ElementReference`.
    void replaceAt(const_iterator place, T const& element) {
        this->assignAt(place.positionIn(*this), element);
    }

    /// Takes out the first occurrence, if there is one. The element is not destroyed.
    void remove(T const& element) { this->removeMember(element); }

    /// Answers the position that followed.
    iterator erase(const_iterator place) {
        this->eraseAt(place.positionIn(*this));
        return place;
    }

    void erase(const_iterator first, const_iterator last) {
        this->eraseRange(first.positionIn(*this), last.positionIn(*this));
    }

    /// A stable sort of the stored handles, in place, with one notice. Proxies are compared as they are.
    ///
    /// `isLess` must be a strict weak ordering, as for the standard library's sort. It is the caller's code
    /// inside an operation: it sees the list as it stood before the sort, and may read the model, but a
    /// change, transaction, undo or redo that it starts is refused, and the sort then raises that error and
    /// changes nothing. For a list without an owner, that model is the one of each element that it holds.
    /// Costs what sorting the handles in a vector does, and a copy of them for history.
    template <class Less>
    void sort(Less isLess) {
        this->sortStored([&isLess](ModelElement const& left, ModelElement const& right) {
            return isLess(internal::Lent<T>(left).get(), internal::Lent<T>(right).get());
        });
    }
};

} // namespace rq::zero
