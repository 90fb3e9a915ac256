#pragma once

#include <vq/model/core/ModelElement.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace rq::zero::internal {

/// A vector of handles that has room for one inside itself.
///
/// Most lists of a chart hold one element at most, and this spares them an allocation, and their readers a
/// cache miss. Unlike Boost's small vector it swaps without allocating, which an edit must be able to do.
/// Only `reserve` makes room, and nothing gives it back.
class HandleList {
public:
    using value_type = ModelElement;

    HandleList() = default;
    explicit HandleList(std::vector<ModelElement> elements);
    HandleList(HandleList&& other) noexcept { swap(*this, other); }
    HandleList& operator=(HandleList&& other) noexcept {
        swap(*this, other);
        return *this;
    }

    /// Another list of the same handles, with as much room: an edit that is undone may count on it. A copy
    /// is always made on purpose, so there is no copy constructor.
    HandleList copy() const {
        HandleList copy;
        copy.reserve(m_capacity);
        copy.insert(copy.begin(), begin(), end());
        return copy;
    }

    friend void swap(HandleList& left, HandleList& right) noexcept {
        left.m_many.swap(right.m_many);
        left.m_one.swap(right.m_one);
        std::swap(left.m_size, right.m_size);
        std::swap(left.m_capacity, right.m_capacity);
    }

    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    std::size_t capacity() const noexcept { return m_capacity; }

    ModelElement* begin() noexcept { return m_many ? m_many.get() : &m_one; }
    ModelElement* end() noexcept { return begin() + m_size; }
    ModelElement const* begin() const noexcept { return m_many ? m_many.get() : &m_one; }
    ModelElement const* end() const noexcept { return begin() + m_size; }

    ModelElement& operator[](std::size_t position) noexcept { return begin()[position]; }
    ModelElement const& operator[](std::size_t position) const noexcept { return begin()[position]; }

    [[gnu::noinline]] void reserve(std::size_t count);

    /// There must be room.
    void insert(ModelElement* place, ModelElement&& element) noexcept { openGap(place, 1)->swap(element); }

    template <class Iterator>
    void insert(ModelElement* place, Iterator first, Iterator last) noexcept {
        std::copy(first, last, openGap(place, static_cast<std::uint32_t>(last - first)));
    }

    void erase(ModelElement* place) noexcept { erase(place, place + 1); }
    void erase(ModelElement* first, ModelElement* last) noexcept;
    void clear() noexcept { erase(begin(), end()); }

private:
    /// Leaves `count` null handles at `place`.
    ModelElement* openGap(ModelElement* place, std::uint32_t count) noexcept {
        for (ModelElement *from = end(), *to = from + count; from != place;)
            (--from)->swap(*--to);
        m_size += count;
        return place;
    }

    // The places that are not in use hold null handles.
    std::unique_ptr<ModelElement[]> m_many;
    ModelElement m_one;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 1;
};

} // namespace rq::zero::internal
