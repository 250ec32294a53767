#pragma once
#include <cstddef>
#include <utility>

// Linking this library replaces every form of operator new and delete (plain, array,
// nothrow, aligned) with counting ones over malloc and free, for tests and benchmarks
// that check a path allocates nothing.
namespace TestSupport {

// Allocations made through operator new since the program started, on any thread.
size_t AllocationCount();

// Allocations made while `work` runs.
template <class Work>
size_t AllocationsDuring(Work&& work) {
    const size_t before = AllocationCount();
    std::forward<Work>(work)();
    return AllocationCount() - before;
}

} // namespace TestSupport
