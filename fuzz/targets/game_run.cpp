// A game file and its picture file from the fuzz data, loaded and run for a
// bounded number of steps, with the player's input taken from the rest of the
// data. Every picture the game shows is decoded and checked.
//   data: piece(game file), piece(picture file; empty for none), then the input bytes
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_host.h"
#include "game/image.h"
#include "game/services.h"
#include "vm/machine.h"

namespace {
// Enough for several turns of a small game. Each step can be a whole string
// decoded or a dictionary walked, so more steps mostly repeat the same work.
constexpr uint32_t MAX_STEPS = 5000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    FuzzBytes file = fuzz_piece(rest);
    FuzzBytes pictures = fuzz_piece(rest);
    fuzz_host_begin(rest);
    std::string path = fuzz_write_file(file, ".omb");
    std::string picture_path = fuzz_write_file(pictures, ".gfx");
    if (fuzz_load_game(path.c_str(), pictures.size ? picture_path.c_str() : nullptr) != LOAD_FAILED) {
        for (uint32_t i = 0; i < MAX_STEPS && !fuzz_host_should_stop() && !fuzz_clock_out(); ++i) {
            if (!vm_step()) break;
        }
        fuzz_host_check_abandon();
    }
    game_reset_core();
    return 0;
}
