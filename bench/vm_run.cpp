// Loads a game file and steps it, for profiling with a fixed amount of work:
//
//   vm_run GAME.omb [STEPS]
//
// Stops after STEPS instructions (default: when the game stops) and prints
// the instruction count and the first result long of the benchmark programs.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "game/image.h"
#include "vm/byte_order.h"
#include "vm/machine.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: vm_run GAME.omb [STEPS]\n");
        return 2;
    }
    const unsigned long steps = argc > 2 ? std::strtoul(argv[2], nullptr, 0) : 0;
    if (game_load(argv[1], nullptr, nullptr) == LOAD_FAILED) {
        std::fprintf(stderr, "vm_run: %s: %s\n", argv[1], game_load_error());
        return 1;
    }
    const uint32_t budget = steps == 0 ? UINT32_MAX : static_cast<uint32_t>(steps);
    while (machine.instruction_count < budget && vm_run(budget - machine.instruction_count)) {
    }
    std::printf("%u instructions, result 0x%08x\n", machine.instruction_count, read_be32(vm_translate(0x1000)));
    game_unload();
    return 0;
}
