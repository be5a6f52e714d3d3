#include "shell/core_calls.h"

#include "debug/diagnostics.h"
#include "game/image.h"
#include "shell/saved_games.h"
#include "vm/machine.h"

uint8_t shell_core_load(const char* game_path, const char* picture_path, const char* hint_path) {
    const uint8_t result = game_load(game_path, picture_path, hint_path);
    // A new game brings its own saves folder; a restart (no path) keeps it.
    if (game_path && result != LOAD_FAILED) saved_games_set_game(game_path);
    return result;
}
void shell_core_unload() { game_unload(); }
// Without --debug or --trace this is vm_run itself.
uint8_t shell_core_run(uint32_t budget) { return debug_run(budget); }
void shell_core_stop() { vm_stop(); }
uint8_t shell_core_is_running() { return vm_is_running(); }
