// Diagnostics: the register dump on the standard error stream and the count.
#include <cstdio>

#include "vm/machine.h"

uint32_t vm_instruction_count() { return machine.instruction_count; }

// Flags are shown in the order Z, C, N, V, and the count as a signed 32-bit
// number, as the dump has always read.
void vm_dump_registers() {
    std::fprintf(stderr, "D0:");
    for (uint32_t n = 0; n < 8; ++n) std::fprintf(stderr, " %8.8lx", static_cast<unsigned long>(vm_read_reg(n, SIZE_LONG)));
    std::fprintf(stderr, "\nA0:");
    for (uint32_t n = 8; n < 16; ++n) std::fprintf(stderr, " %8.8lx", static_cast<unsigned long>(vm_read_reg(n, SIZE_LONG)));
    std::fprintf(stderr, "\nPC=%5.5lx ZCNV=%d%d%d%d - %ld instructions\n", static_cast<unsigned long>(machine.pc),
                 machine.flag_z & 1, machine.flag_c & 1, machine.flag_n & 1, machine.flag_v & 1,
                 static_cast<long>(static_cast<int32_t>(machine.instruction_count)));
}
