#pragma once

#include <vq/model/collections/SubsetView.hpp>
#include <vq/model/collections/TypedReferenceCollection.hpp>

#include <algorithm>
#include <iterator>
#include <utility>

namespace rq::zero {

/// A live view of those elements of the sequence `Superset` that are of class `T`, in its order.
/// Adding and removing change that sequence.
template <class T, class Superset>
class SubsettedElementSet final : public TypedReferenceCollection<T, SubsetView> {
    using Base = TypedReferenceCollection<T, SubsetView>;

public:
    class SubsettedIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T const;

        SubsettedIterator() = default;

        reference operator*() const { return cast<T>(view().supersetAt(m_position)); }

        SubsettedIterator& operator++() {
            ++m_position;
            advance();
            return *this;
        }

        SubsettedIterator operator++(int) { return std::exchange(*this, std::next(*this)); }
        bool operator==(SubsettedIterator const& other) const noexcept {
            return m_view == other.m_view && m_position == other.m_position;
        }

    private:
        friend SubsettedElementSet;

        SubsettedIterator(SubsettedElementSet const& view, std::size_t position)
            : m_view(&view), m_position(position), m_end(view.superset().size()) {
            advance();
        }

        // What joins the superset after the iterator was made lies beyond its end, as it does for a list's.
        void advance() { m_position = std::min(view().nextMember(m_position), m_end); }

        SubsettedElementSet const& view() const {
            if (!m_view)
                refuse<rq0::messages::InvalidRange>();
            return *m_view;
        }

        SubsettedElementSet const* m_view = nullptr;
        std::size_t m_position = 0;
        std::size_t m_end = 0; ///< The superset's size when the iterator was made.
    };

    using const_iterator = SubsettedIterator;
    using iterator = SubsettedIterator;

    SubsettedElementSet(internal::MemberOf const& member, Superset& superset) noexcept
        : Base(member, superset) {}

    /// A view of the caller's own, which must not outlive `superset`. A member must also pass `filter`, if
    /// there is one. The filter is the caller's code inside the view's operations, reads included: it may
    /// read the model but not change it (see `AbstractOwnedCollection::CallerCodeScope`), and the operation
    /// raises what it raises. For a superset without an owner, that model is the one of the element that it
    /// is asked about.
    SubsettedElementSet(ModelElement::Impl* owner, meta::Property const& property, Superset& superset,
                        SubsetView::Filter filter = {})
        : Base(owner, property, superset, std::move(filter)) {}

    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, this->superset().size()}; }

    bool contains(T const& element) const { return this->hasMember(element); }

    /// Appends to the superset. Raises `CannotAddIncompatibleObjectSubset` for an element that the filter
    /// rejects.
    void add(T const& element) { this->addMember(element); }
    void remove(T const& element) { this->removeMember(element); }

    void erase(const_iterator first, const_iterator last) {
        if (first.m_view != this || last.m_view != this)
            refuse<rq0::messages::InvalidRange>();
        this->removeBetween(first.m_position, last.m_position);
    }

private:
    static_assert(SubclassOf<T, typename Superset::value_type>);
};

} // namespace rq::zero
