#pragma once
// The four benchmark programs' algorithms in plain C++, for the ratio of
// emulated to native time. Each returns the result block its 68000 program
// leaves at 0x1000, so the two can be checked against the same figures.
#include <array>
#include <cstdint>

using ResultBlock = std::array<uint32_t, 4>;

// The loop counts come in at run time, so the compiler cannot fold the work away.
struct NativeCounts {
    uint32_t sieve_passes = 3000;
    uint32_t crc_passes = 12000;
    uint32_t sort_repetitions = 500;
    uint32_t call_repetitions = 210;
};

ResultBlock native_sieve(const NativeCounts& counts);
ResultBlock native_crc32(const NativeCounts& counts);
ResultBlock native_bsort(const NativeCounts& counts);
ResultBlock native_calls(const NativeCounts& counts);
