#pragma once

#include <vq/base/Messages.hpp>

#include <compare>
#include <cstddef>
#include <iterator>

namespace rq::zero::internal {

/// A position in a `Sequence` of `T`, which it reads with `at`.
///
/// It holds an index, so it survives the sequence's growth, and reading outside the sequence raises. It
/// yields a copy: the items change only through the sequence's own operations.
template <class Sequence, class T>
class PositionIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T const;

    PositionIterator() = default;
    PositionIterator(Sequence const& sequence, std::size_t position) noexcept
        : m_sequence(&sequence), m_position(position) {}

    reference operator*() const {
        if (!m_sequence)
            refuse<rq0::messages::InvalidRange>();
        return m_sequence->at(m_position);
    }

    reference operator[](difference_type offset) const { return *(*this + offset); }

    /// The index. Raises `InvalidRange` if this is a position of another sequence.
    std::size_t positionIn(Sequence const& sequence) const {
        if (m_sequence != &sequence)
            refuse<rq0::messages::InvalidRange>();
        return m_position;
    }

    PositionIterator& operator+=(difference_type offset) noexcept {
        m_position += static_cast<std::size_t>(offset);
        return *this;
    }

    PositionIterator& operator-=(difference_type offset) noexcept { return *this += -offset; }
    PositionIterator& operator++() noexcept { return *this += 1; }
    PositionIterator& operator--() noexcept { return *this -= 1; }
    PositionIterator operator++(int) noexcept { return ++*this - 1; }
    PositionIterator operator--(int) noexcept { return --*this + 1; }

    friend PositionIterator operator+(PositionIterator at, difference_type offset) noexcept {
        return at += offset;
    }
    friend PositionIterator operator+(difference_type offset, PositionIterator at) noexcept {
        return at += offset;
    }
    friend PositionIterator operator-(PositionIterator at, difference_type offset) noexcept {
        return at -= offset;
    }

    difference_type operator-(PositionIterator const& other) const noexcept {
        return static_cast<difference_type>(m_position - other.m_position);
    }

    bool operator==(PositionIterator const& other) const noexcept { return m_position == other.m_position; }
    auto operator<=>(PositionIterator const& other) const noexcept { return m_position <=> other.m_position; }

private:
    Sequence const* m_sequence = nullptr;
    std::size_t m_position = 0;
};

} // namespace rq::zero::internal
