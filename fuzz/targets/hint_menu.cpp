// A hint file from the fuzz data, loaded as a game loads it, and the menu
// walked with answers from the rest of the data.
//   data: piece(hint file) then the answer bytes
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_host.h"
#include "game/services.h"
#include "hints/hint_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    FuzzBytes file = fuzz_piece(rest);
    fuzz_host_begin(rest);
    fuzz_host.text_is_7bit = false;  // the hint file's texts are printed as they are
    std::string path = fuzz_write_file(file, ".hnt");
    hint_load_file(path.c_str());
    if (const HintTree* tree = hint_loaded_tree()) {
        // Like the hint service: each call starts at the top menu again.
        // A call that reads no answer would only repeat itself.
        while (!fuzz_host_should_stop() && !fuzz_clock_out()) {
            size_t before = fuzz_host.input.size;
            hint_run_menu(tree, 0);
            if (fuzz_host.input.size == before) break;
        }
    }
    game_reset_core();
    return 0;
}
