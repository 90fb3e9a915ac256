#include <vq/model/collections/HandleList.hpp>

#include <iterator>
#include <limits>
#include <stdexcept>

namespace rq::zero::internal {

HandleList::HandleList(std::vector<ModelElement> elements) {
    // Must precede `begin()`, which points into other storage once the list has grown.
    reserve(elements.size());
    insert(begin(), std::move_iterator(elements.begin()), std::move_iterator(elements.end()));
}

void HandleList::reserve(std::size_t count) {
    if (count <= m_capacity)
        return;
    if (count > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("A list cannot hold that many elements.");
    // Allocating before anything is changed leaves the list intact if it throws.
    auto larger = std::make_unique<ModelElement[]>(count);
    // Swapping leaves null handles in the old storage, as the inline place must hold once it is
    // out of use.
    std::swap_ranges(begin(), end(), larger.get());
    m_many = std::move(larger);
    m_capacity = static_cast<std::uint32_t>(count);
}

void HandleList::erase(ModelElement* first, ModelElement* last) noexcept {
    // The nulls travel to the end as the tail swaps down: erasing B from A, B, C gives A, null, C,
    // then A, C, null.
    std::fill(first, last, nullptr);
    for (ModelElement *to = first, *from = last; from != end(); ++to, ++from)
        to->swap(*from);
    m_size -= static_cast<std::uint32_t>(last - first);
}

} // namespace rq::zero::internal
