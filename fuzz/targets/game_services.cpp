// Every service trap called directly with registers from the fuzz data, on a
// game file from the fuzz data, so that the services meet arbitrary memory,
// registers and dictionaries whatever the processor would have let through.
//   data: piece(game file), piece(input bytes), then calls:
//     service number, flags (bit 0 C, bit 1 Z), register count k,
//     k x (register number 0-15, 32-bit big-endian value)
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_host.h"
#include "game/image.h"
#include "game/services.h"
#include "vm/machine.h"

namespace {
// Enough for one call to set up what the next looks at; more only repeat heavy
// walks (a dictionary match over a dictionary with no end mark walks 64 KiB).
constexpr uint32_t MAX_CALLS = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    FuzzBytes file = fuzz_piece(rest);
    FuzzBytes input = fuzz_piece(rest);
    fuzz_host_begin(input);
    std::string path = fuzz_write_file(file, ".omb");
    if (fuzz_load_game(path.c_str(), nullptr) != LOAD_FAILED) {
        for (uint32_t call = 0; call < MAX_CALLS && rest.size > 0; ++call) {
            if (fuzz_host_should_stop() || !vm_is_running() || fuzz_clock_out()) break;
            machine.opcode_high = 0xA0;
            machine.opcode_low = fuzz_take_byte(rest);
            uint8_t flags = fuzz_take_byte(rest);
            machine.flag_c = (flags & 1) ? FLAG_SET : FLAG_CLEAR;
            machine.flag_z = (flags & 2) ? FLAG_SET : FLAG_CLEAR;
            uint8_t writes = fuzz_take_byte(rest) & 7;
            for (uint8_t w = 0; w < writes; ++w) {
                uint8_t reg = fuzz_take_byte(rest) & 15;
                vm_write_reg(reg, SIZE_LONG, fuzz_take_be32(rest));
            }
            game_service_trap();
            fuzz_host_check_abandon();
            // The checkpoint of a real turn: snapshots must cope with any state.
            if (flags & 4) game_undo_snapshot();
        }
    }
    game_reset_core();
    return 0;
}
