#pragma once
#include <cstddef>

// Counts heap allocations made by this test program while a window is open.
namespace AllocationCounter {
void Begin();
// Allocations since Begin.
size_t End();
} // namespace AllocationCounter
