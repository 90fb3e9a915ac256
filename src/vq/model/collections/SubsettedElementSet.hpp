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
            if (m_position != past) {
                ++m_position;
                advance();
            }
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

        /// Never moves back, so that every loop ends: where no member follows, or it would lie at or beyond
        /// the end that the superset had when the iterator was made, it moves past every position, as the end
        /// does. What joins the superset later lies beyond that end, as it does for a list's. Where the
        /// superset has shrunk below the position meanwhile, reading there raises `PositionOutOfRange`.
        void advance() {
            std::size_t const next = std::max(view().nextMember(m_position), m_position);
            m_position = next < m_end ? next : past;
        }

        /// The position of the end.
        static constexpr std::size_t past = ~std::size_t{0};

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
    /// read the model but not change it (see `internal::CallerCode`), and the operation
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
        std::size_t const size = this->superset().size();
        this->removeBetween(std::min(first.m_position, size), std::min(last.m_position, size));
    }

private:
    static_assert(SubclassOf<T, typename Superset::value_type>);
};

} // namespace rq::zero
