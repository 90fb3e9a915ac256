#pragma once

#include <cstddef>

/// This program has an `operator new` of its own, which counts and can be made to fail.
namespace vq_test {

/// How many blocks have been allocated and not freed.
std::ptrdiff_t liveBlocks();

/// While there is one, allocations raise `std::bad_alloc`.
class MemoryShortage {
public:
    enum Length { ONE_ALLOCATION, FROM_THEN_ON };

    /// The first `granted` allocations still succeed.
    MemoryShortage(std::size_t granted, Length length);
    MemoryShortage(MemoryShortage const&) = delete;
    MemoryShortage& operator=(MemoryShortage const&) = delete;
    ~MemoryShortage();

    /// Whether an allocation has failed.
    bool wasFelt() const { return m_requests > m_granted; }

    /// Counts one request, and answers whether it fails.
    bool denies();

private:
    std::size_t m_granted;
    Length m_length;
    std::size_t m_requests = 0;
};

} // namespace vq_test
