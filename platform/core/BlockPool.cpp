#include "platform/core/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SB_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SB_POOL_ASAN 1
#endif
#endif
#ifdef SB_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace Platform {
namespace {

// Under AddressSanitizer a block on a free list is poisoned past its link, so a use after
// release is still caught and the leak checker still follows the list.
void Poison(void* block, size_t bytes) {
#ifdef SB_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(void*), bytes - sizeof(void*));
#else
    (void)block, (void)bytes;
#endif
}
void Unpoison(void* block, size_t bytes) {
#ifdef SB_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block, (void)bytes;
#endif
}

constexpr size_t kClasses = BlockPool::kLargestBlock / BlockPool::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, never destroyed: blocks stay reachable from here until the process ends.
FreeBlock* g_free[kClasses] = {};
size_t g_freeCount = 0;

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / BlockPool::kGranule; }

} // namespace

void* BlockPool::Allocate(size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const size_t c = ClassOf(size);
    if (FreeBlock* block = g_free[c]) {
        Unpoison(block, (c + 1) * kGranule);
        g_free[c] = block->next;
        --g_freeCount;
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void BlockPool::Free(void* block, size_t size) noexcept {
    if (!block) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    const size_t c = ClassOf(size);
    auto* node = static_cast<FreeBlock*>(block);
    node->next = g_free[c];
    g_free[c] = node;
    ++g_freeCount;
    Poison(node, (c + 1) * kGranule);
}

size_t BlockPool::freeBlocks() { return g_freeCount; }

} // namespace Platform
