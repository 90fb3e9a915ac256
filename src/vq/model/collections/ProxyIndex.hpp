#pragma once

#include <vq/model/core/ElementImpl.hpp>
#include <vq/model/core/Uuid.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace rq::zero::internal {

/// The proxies that a list stores, found by the UUID that each names, with their positions.
///
/// A list asks it whether it holds a proxy for an element, or one like a proxy that it is given, at a cost
/// that does not depend on the list's length. It is a table of open addressing, filled at most half, that
/// grows only in `reserve`. The edits of the list keep it in step while they are made, undone and redone, and
/// they may neither allocate nor fail: so before an edit files more proxies than there are now, the list
/// makes room for them. The table never shrinks, which keeps room for whatever it held before.
class ProxyIndex {
public:
    struct Entry {
        ElementImpl const* proxy; ///< Null in a free slot. The list keeps it.
        std::uint32_t position;
        std::uint32_t hash;
    };

    std::size_t size() const noexcept { return m_size; }

    /// Makes room for `count` entries more. What may fail is here.
    void reserve(std::size_t count);

    /// There must be room.
    void insert(ElementImpl const& proxy, std::size_t position) noexcept;

    /// Takes out the entry of `proxy` at `position`, if there is one.
    void erase(ElementImpl const& proxy, std::size_t position) noexcept;

    /// Moves the entries from `first` on by `offset` places.
    void shift(std::size_t first, std::ptrdiff_t offset) noexcept;

    void clear() noexcept;

    /// The first entry met whose proxy names `uuid` and meets `isMatch`, or null. Which one that is, where
    /// several do, depends on the order in which they were filed.
    template <class Match>
    Entry const* find(boost::uuids::uuid const& uuid, Match const& isMatch) const {
        Entry const* found = nullptr;
        visit(uuid, [&](Entry const& entry) {
            if (!isMatch(entry))
                return false;
            found = &entry;
            return true;
        });
        return found;
    }

    /// Calls `isDone` with each entry whose proxy names `uuid`, until it answers true.
    template <class Visit>
    void visit(boost::uuids::uuid const& uuid, Visit const& isDone) const {
        if (m_size == 0)
            return;
        std::uint32_t const hash = hashOf(uuid);
        for (std::size_t slot = hash & mask(); m_slots[slot].proxy; slot = (slot + 1) & mask()) {
            Entry const& entry = m_slots[slot];
            if (entry.hash == hash && entry.proxy->getUuid() == uuid && isDone(entry))
                return;
        }
    }

private:
    static std::uint32_t hashOf(boost::uuids::uuid const& uuid) noexcept {
        return static_cast<std::uint32_t>(services::hashers::RQ0Hasher()(uuid));
    }

    std::size_t mask() const noexcept { return m_capacity - 1; }

    /// Takes the first free slot from the entry's home on.
    void file(Entry const& entry) noexcept;

    std::unique_ptr<Entry[]> m_slots;
    std::size_t m_capacity = 0; ///< Zero, or a power of two.
    std::size_t m_size = 0;
};

} // namespace rq::zero::internal
