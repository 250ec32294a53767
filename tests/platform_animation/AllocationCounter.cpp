/*
 * Replaces the global operator new and delete of the program so that allocations can be counted
 * between Begin and End. The forms of new defined here end in Allocate, which raises a shared
 * counter while the flag is set; its memory comes from malloc, so the matching deletes are a plain
 * free.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both atomics are constant-initialised, so allocations made by static constructors before main
// can already use them.
std::atomic<bool> g_counting{false};
std::atomic<size_t> g_count{0};

void* Allocate(size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so a size of 0 asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void AllocationCounter::Begin() {
    // Reset before counting starts; the other way round, an allocation in between would be lost.
    g_count = 0;
    g_counting = true;
}

size_t AllocationCounter::End() {
    g_counting = false;
    return g_count.load();
}

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
