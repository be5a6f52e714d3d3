#pragma once
// The CPU-bound programs on the processor alone: a flat binary loaded at
// address 0 of a 64 KiB image whose addresses wrap, the machine older games
// run on, with the registers as a game starts and no checkpoint. The hooks
// count faults; the programs make no service traps.
#include <cstdint>
#include <string>
#include <vector>

struct VmProgram {
    std::vector<uint8_t> memory;  // 64 KiB and the spare bytes after it
    uint32_t faults = 0;
};

// Reads the binary and attaches the machine to it, ready to run; false (and
// nothing attached) when the file cannot be read or does not fit.
bool vm_program_load(const std::string& path, VmProgram& program);
