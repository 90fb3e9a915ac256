#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

/// The edits that fields and standard containers need. The functions that make one do all that can fail.
namespace rq::zero::internal {

/// Gives a field, or a whole container, another value.
template <class T>
struct Exchange {
    T* place;
    T other;

    void toggle() noexcept { std::ranges::swap(*place, other); }
};

/// Makes room for one more item, at amortised constant cost.
template <class Vector>
void makeRoom(Vector& items) {
    if (items.size() == items.capacity())
        items.reserve(items.empty() ? 1 : 2 * items.size());
}

/// Inserts one item into a vector, or erases it. Putting it back finds room, because the vector never
/// shrinks.
template <class Vector>
struct VectorItem {
    using T = typename Vector::value_type;

    Vector* items;
    std::size_t position;
    T item;
    bool isInVector;

    static VectorItem insertion(Vector& items, std::size_t position, T item) {
        makeRoom(items);
        return {&items, position, std::move(item), false};
    }

    static VectorItem removal(Vector& items, std::size_t position) { return {&items, position, T(), true}; }

    void toggle() noexcept {
        auto const place = items->begin() + static_cast<std::ptrdiff_t>(position);
        if (isInVector) {
            item = std::move(*place);
            items->erase(place);
        } else {
            items->insert(place, std::move(item));
        }
        isInVector = !isInVector;
    }
};

/// Erases neighbouring items of a vector, and holds only those.
template <class Vector>
struct VectorRange {
    using T = typename Vector::value_type;

    Vector* items;
    std::size_t position;
    std::vector<T> range; ///< As long as the range, whether that is in `items` or here.
    bool isInVector;

    static VectorRange removal(Vector& items, std::size_t first, std::size_t last) {
        return {&items, first, std::vector<T>(last - first), true};
    }

    void toggle() noexcept {
        auto const first = items->begin() + static_cast<std::ptrdiff_t>(position);
        if (isInVector)
            items->erase(first, std::swap_ranges(range.begin(), range.end(), first));
        else
            items->insert(first, std::move_iterator(range.begin()), std::move_iterator(range.end()));
        isInVector = !isInVector;
    }
};

/// Replaces one item of a vector. It goes by position, because the vector's buffer may move.
template <class Vector>
struct ItemExchange {
    Vector* items;
    std::size_t position;
    typename Vector::value_type other;

    void toggle() noexcept { std::ranges::swap((*items)[position], other); }
};

/// Inserts one entry into a standard set or map, or erases it. The entry keeps its node while it is out.
template <class Container>
struct NodeEntry {
    using Key = typename Container::key_type;

    Container* entries;
    Key key;
    typename Container::node_type node;

    /// `key` must be absent. A map also takes the value to file under it.
    template <class... Mapped>
    static NodeEntry insertion(Container& entries, Key const& key, Mapped const&... mapped) {
        if constexpr (requires { entries.bucket_count(); })
            if (entries.size() + 1 >= entries.bucket_count())
                entries.reserve(2 * entries.size() + 2);
        Container nursery;
        return {&entries, key, nursery.extract(nursery.emplace(key, mapped...).first)};
    }

    static NodeEntry removal(Container& entries, Key const& key) { return {&entries, key, {}}; }

    void toggle() noexcept {
        if (node)
            entries->insert(entries->end(), std::move(node));
        else
            node = entries->extract(key);
    }
};

} // namespace rq::zero::internal
