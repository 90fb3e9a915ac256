/*
 * Maintains a hash table in which a collision moves on to the next slot, wrapping at the end.
 * `file` and the searches stop at a free slot, so `reserve` must have left one before anything is
 * inserted. For the same reason `erase` closes the gap it makes, or entries beyond it would be
 * lost to a search.
 */
#include <vq/model/collections/ProxyIndex.hpp>

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

namespace rq::zero::internal {

void ProxyIndex::reserve(std::size_t count) {
    // With 3 entries and 2 to come, twice 5 is 10, which rounds up to 16 slots.
    std::size_t const needed = std::bit_ceil(2 * (m_size + count));
    if (needed <= m_capacity)
        return;
    auto slots = std::make_unique<Entry[]>(needed);
    std::swap(slots, m_slots);
    std::size_t const old = std::exchange(m_capacity, needed);
    // `file` counts each entry again as it goes into the new table.
    m_size = 0;
    for (Entry const& entry : std::span(slots.get(), old))
        if (entry.proxy)
            file(entry);
}

void ProxyIndex::insert(ElementImpl const& proxy, std::size_t position) noexcept {
    file({&proxy, static_cast<std::uint32_t>(position), hashOf(proxy.getUuid())});
}

void ProxyIndex::file(Entry const& entry) noexcept {
    std::size_t slot = entry.hash & mask();
    while (m_slots[slot].proxy)
        slot = (slot + 1) & mask();
    m_slots[slot] = entry;
    ++m_size;
}

void ProxyIndex::erase(ElementImpl const& proxy, std::size_t position) noexcept {
    if (m_size == 0)
        return;
    std::size_t hole = hashOf(proxy.getUuid()) & mask();
    // One proxy may be filed at several positions, so both must match. The position is the one now
    // on file, after any `shift`.
    while (m_slots[hole].proxy != &proxy || m_slots[hole].position != position) {
        if (!m_slots[hole].proxy)
            return;
        hole = (hole + 1) & mask();
    }
    // Each entry after the hole that would not be found from its home slot any more moves into it.
    for (std::size_t next = (hole + 1) & mask(); m_slots[next].proxy; next = (next + 1) & mask()) {
        std::size_t const home = m_slots[next].hash & mask();
        // An entry stays if its home lies after the hole and no later than its own slot, counted
        // round the wrap. With the hole at 6 of 8 slots and the entry in slot 1, homes 7, 0 and 1
        // stay, while home 6 moves.
        bool const staysFindable = hole <= next ? hole < home && home <= next : hole < home || home <= next;
        if (!staysFindable) {
            m_slots[hole] = m_slots[next];
            hole = next;
        }
    }
    m_slots[hole] = {};
    --m_size;
}

void ProxyIndex::shift(std::size_t first, std::ptrdiff_t offset) noexcept {
    if (m_size == 0 || offset == 0)
        return;
    // Slots depend on the hash alone, so positions can change in place with no refiling.
    for (Entry& entry : std::span(m_slots.get(), m_capacity))
        if (entry.proxy && entry.position >= first)
            entry.position = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(entry.position) + offset);
}

void ProxyIndex::clear() noexcept {
    std::fill_n(m_slots.get(), m_capacity, Entry{});
    m_size = 0;
}

} // namespace rq::zero::internal
