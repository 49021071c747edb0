#pragma once

#include <cstdint>

namespace orb::bench {

// Heap allocations made by this process so far (counted by the benchmark binary's operator new).
uint64_t AllocationCount();

}  // namespace orb::bench
