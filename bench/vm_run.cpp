// Loads one of the CPU-bound programs and runs it, for profiling with a fixed
// amount of work:
//
//   vm_run PROGRAM.bin [STEPS]
//
// Stops after STEPS instructions (default: when the program stops) and prints
// the instruction count and the first result long of the benchmark programs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "vm/byte_order.h"
#include "vm/machine.h"
#include "vm_program.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vm_run PROGRAM.bin [STEPS]\n");
        return 2;
    }
    const unsigned long steps = argc > 2 ? std::strtoul(argv[2], nullptr, 0) : 0;
    VmProgram program;
    if (!vm_program_load(argv[1], program)) {
        std::fprintf(stderr, "vm_run: %s: cannot read a program of at most 64 KiB\n", argv[1]);
        return 1;
    }
    const uint32_t budget = steps == 0 ? UINT32_MAX : static_cast<uint32_t>(steps);
    while (machine.instruction_count < budget && vm_run(budget - machine.instruction_count)) {
    }
    std::printf("%u instructions, result 0x%08x\n", machine.instruction_count, read_be32(vm_translate(0x1000)));
    vm_detach();
    return 0;
}
