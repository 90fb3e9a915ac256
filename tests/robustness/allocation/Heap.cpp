/*
 * Replaces the global allocation operators of the program, so that blocks in use are counted and
 * chosen requests fail. The forms of `new` share one function, which asks the current shortage, if
 * there is one, before it calls `malloc`. The throwing forms turn a null result into
 * `std::bad_alloc`, and the nothrow forms hand it on. The forms of `delete` share one release that
 * takes the block off the count.
 */
#include "Heap.hpp"

#include <cstdlib>
#include <new>

namespace vq_test {
namespace {

MemoryShortage* shortage = nullptr;
std::ptrdiff_t blocks = 0;

// The sanitizers watch `malloc` and `free`, so they still see every block.

void* tryToAllocate(std::size_t size) noexcept {
    // `malloc(0)` may return null, which would pass for a failure, so an empty request gets one
    // byte.
    void* const block = shortage && shortage->denies() ? nullptr : std::malloc(size == 0 ? 1 : size);
    blocks += block != nullptr;
    return block;
}

void* allocate(std::size_t size) {
    if (void* const block = tryToAllocate(size))
        return block;
    throw std::bad_alloc();
}

void release(void* block) noexcept {
    blocks -= block != nullptr;
    std::free(block);
}

} // namespace

std::ptrdiff_t liveBlocks() {
    return blocks;
}

MemoryShortage::MemoryShortage(std::size_t granted, Length length) : m_granted(granted), m_length(length) {
    // One shortage acts at a time: a second takes the first's place, and the end of either leaves
    // none.
    shortage = this;
}

MemoryShortage::~MemoryShortage() {
    shortage = nullptr;
}

bool MemoryShortage::denies() {
    std::size_t const request = m_requests++;
    // With `granted` 2, requests 0 and 1 succeed and request 2 fails. Request 3 succeeds again
    // under `ONE_ALLOCATION`, but not under `FROM_THEN_ON`.
    return m_length == ONE_ALLOCATION ? request == m_granted : request >= m_granted;
}

} // namespace vq_test

// Each form is replaced, since a sanitizer's own would not pair with these.
// clang-format off
void* operator new(std::size_t size)                                   { return vq_test::allocate(size); }
void* operator new[](std::size_t size)                                 { return vq_test::allocate(size); }
void* operator new(std::size_t size, std::nothrow_t const&) noexcept   { return vq_test::tryToAllocate(size); }
void* operator new[](std::size_t size, std::nothrow_t const&) noexcept { return vq_test::tryToAllocate(size); }

void operator delete(void* block) noexcept                          { vq_test::release(block); }
void operator delete[](void* block) noexcept                        { vq_test::release(block); }
void operator delete(void* block, std::size_t) noexcept             { vq_test::release(block); }
void operator delete[](void* block, std::size_t) noexcept           { vq_test::release(block); }
void operator delete(void* block, std::nothrow_t const&) noexcept   { vq_test::release(block); }
void operator delete[](void* block, std::nothrow_t const&) noexcept { vq_test::release(block); }
// clang-format on
