#pragma once
// The trace file of --trace: one line per instruction with its address,
// opcode word, text, and the registers and flags it changed.
#include <cstdint>
#include <cstdio>

#include "debug/symbol_map.h"

struct TraceState {
    std::FILE* file = nullptr;
    uint32_t left = 0;            // lines still to write
    bool waiting = false;         // for pc to reach `from`
    uint32_t from = 0;
    const SymbolMap* symbols = nullptr;
};

// Whether the next instruction is traced (its start reached, lines left).
bool trace_wants(TraceState& trace, uint32_t pc);
// Keeps the registers and flags as they stand before the instruction.
void trace_before();
// Writes the line of the instruction that began at `pc`; the trace stops at its count.
void trace_after(TraceState& trace, uint32_t pc);
