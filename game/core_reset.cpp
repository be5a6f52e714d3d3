// Putting every core record back to its program-start state.
#include "game/companion_hooks.h"
#include "game/image.h"
#include "game/load_report.h"
#include "game/services.h"
#include "game/text.h"
#include "vm/machine.h"

void game_reset_core() {
    // Releases the game's buffers, the picture file and the hint tree.
    game_unload();
    game_picture_hooks.reset();  // also puts the animation slot back to its start
    game = GameImage{};
    vm_clear();
    game_services = ServiceFields{};
    game_filter = OutputFilter{};
    game_decoder = TextDecoderState{};
    game_random_seed(0);
    game_variant = 0;
    game_clear_load_error();
}
