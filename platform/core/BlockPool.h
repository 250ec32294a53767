#pragma once
#include <cstddef>

namespace Platform {

// Memory blocks for things made and dropped all through play (coroutine frames and their
// records), kept on a free list per size class once given back. When the pool has grown to
// what the game holds at once, taking a block allocates nothing. Main thread only; blocks
// above the largest class come from the heap each time.
class BlockPool {
public:
    static constexpr size_t kGranule = 64;
    static constexpr size_t kLargestBlock = 4096;

    static void* Allocate(size_t size);
    // `size` as given to Allocate.
    static void Free(void* block, size_t size) noexcept;
    // Blocks waiting on the free lists.
    static size_t freeBlocks();
};

// An allocator over the pool, for std::allocate_shared and containers.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
    friend bool operator==(const PoolAllocator&, const PoolAllocator&) { return true; }
};

} // namespace Platform
