#pragma once
#include <cstddef>

// Counts heap allocations made through operator new in this process.
namespace Bench {
size_t AllocationCount();
}
