#pragma once
// The number of allocations made with operator new so far, counted by the
// replacement operators in allocation_count.cpp. The core allocates only
// with operator new, so a run of steps that leaves the count alone allocated nothing.
#include <cstdint>

uint64_t bench_allocations();
