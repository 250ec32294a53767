// Counts every operator new of the test program (a file of its own, so the compiler sees
// no new and delete pair to second-guess).
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
size_t g_allocations = 0;
void* Allocate(std::size_t size) {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

size_t AllocationCount() { return g_allocations; }

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
