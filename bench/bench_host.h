#pragma once
// The benchmarks' host: it shows nothing and counts what the core sends. The
// first request for input stops the machine, as a player who has seen the
// prompt would find it waiting.
#include <cstdint>

struct BenchHost {
    uint64_t characters = 0;  // main text and status characters
    uint32_t prompts = 0;     // requests for input
};

extern BenchHost bench_host;
