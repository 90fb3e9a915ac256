#pragma once

#include <vq/model/core/Change.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace rq::zero::internal {

/// Makes and deletes changes. Every edit is logged, history or not, so the usual one must not cost a call
/// to the heap.
class ChangePool {
public:
    template <Edit E>
    Change& create(E&& edit) {
        using Record = ChangeOf<E>;
        if constexpr (sizeof(Record) <= sizeof(Slot)) {
            Change* const change = new (takeSlot()) Record(std::forward<E>(edit));
            change->isPooled = true;
            return *change;
        } else {
            return *new Record(std::forward<E>(edit));
        }
    }

    void destroy(Change& change) noexcept {
        if (change.isPooled) {
            change.~Change();
            m_free = new (&change) FreeSlot{m_free};
        } else {
            delete &change;
        }
    }

    void destroy(ChangeStack& changes) noexcept {
        while (!changes.empty())
            destroy(changes.pop());
    }

    /// Gives back the memory that a large transaction needed. No change may be alive.
    void shrink() noexcept {
        if (m_blocks.size() > 1) {
            m_blocks.clear();
            m_free = nullptr;
        }
    }

private:
    struct alignas(Change) Slot {
        std::byte bytes[80]; ///< Enough for an entry of a map, or a text.
    };

    struct FreeSlot {
        FreeSlot* next;
    };

    using Block = std::array<Slot, 256>;

    void* takeSlot() {
        if (!m_free)
            addBlock();
        return std::exchange(m_free, m_free->next);
    }

    [[gnu::noinline]] void addBlock() {
        Block& block = *m_blocks.emplace_back(std::make_unique_for_overwrite<Block>());
        for (auto slot = block.rbegin(); slot != block.rend(); ++slot)
            m_free = new (&*slot) FreeSlot{m_free};
    }

    std::vector<std::unique_ptr<Block>> m_blocks;
    FreeSlot* m_free = nullptr;
};

} // namespace rq::zero::internal
