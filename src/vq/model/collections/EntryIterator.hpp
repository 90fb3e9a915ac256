#pragma once

#include <vq/model/core/ModelElement.hpp>

#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace rq::zero::internal {

/// A position in the standard set or map `Entries` that knows its container, so that using the end, or a
/// position of another container, raises `InvalidRange`. Like the standard one, it dies with its entry.
/// `Reference` is what it yields: the entry, or a typed handle in place of an untyped one.
template <class Entries, class Reference>
class EntryIterator {
    using Position = typename Entries::const_iterator;

public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_cvref_t<Reference>;
    using difference_type = std::ptrdiff_t;
    using pointer = value_type const*;
    using reference = Reference;

    EntryIterator() = default;
    EntryIterator(Entries const& entries, Position position) noexcept
        : m_entries(&entries), m_position(position) {}

    reference operator*() const {
        if constexpr (std::is_reference_v<Reference>)
            return *checked();
        else
            return knownAs<value_type>(*checked());
    }

    pointer operator->() const requires std::is_reference_v<Reference> { return &*checked(); }

    EntryIterator& operator++() {
        m_position = std::next(checked());
        return *this;
    }

    EntryIterator operator++(int) { return std::exchange(*this, std::next(*this)); }
    bool operator==(EntryIterator const& other) const noexcept { return m_position == other.m_position; }

    /// A copy of the entries from here up to `last`, which must both be positions of `entries`.
    auto copyUpTo(EntryIterator const& last, Entries const& entries) const {
        if (m_entries != &entries || last.m_entries != &entries)
            refuse<rq0::messages::InvalidRange>();
        std::vector<typename Entries::value_type> range;
        for (EntryIterator entry = *this; entry != last; ++entry)
            range.push_back(*entry.checked());
        return range;
    }

private:
    Position checked() const {
        if (!m_entries || m_position == m_entries->end())
            refuse<rq0::messages::InvalidRange>();
        return m_position;
    }

    Entries const* m_entries = nullptr;
    Position m_position{};
};

} // namespace rq::zero::internal
