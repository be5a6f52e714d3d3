// The game's calls into the core in the page. Running gives the browser its
// turn every few milliseconds, so that a game that computes for long never
// freezes the page, and a batch that took the turn's undo snapshot writes the
// autosave of that turn.
#include <emscripten.h>

#include "debug/diagnostics.h"
#include "game/image.h"
#include "shell/core_calls.h"
#include "shell/platform/web/web_autosave.h"
#include "shell/platform/web/web_bridge.h"
#include "shell/platform/web/web_state.h"
#include "shell/saved_games.h"
#include "vm/machine.h"

namespace {

constexpr double MILLISECONDS_BETWEEN_YIELDS = 12.0;

double last_yield = 0.0;

}  // namespace

uint8_t shell_core_load(const char* game_path, const char* picture_path, const char* hint_path) {
    const uint8_t result = game_load(game_path, picture_path, hint_path);
    if (game_path && result != LOAD_FAILED) saved_games_set_game(game_path);
    // A resume that does not fit the game file leaves the game at its start.
    web_autosave_game_loaded(game_path, result != LOAD_FAILED);
    web.game_state = result != LOAD_FAILED ? WEB_GAME_PLAYING : WEB_GAME_FAILED;
    last_yield = emscripten_get_now();
    return result;
}

void shell_core_unload() { game_unload(); }

// The clock is looked at once a batch: the game thread's batches take a few
// milliseconds at most here.
uint8_t shell_core_run(uint32_t budget) {
    if (emscripten_get_now() - last_yield >= MILLISECONDS_BETWEEN_YIELDS) {
        ombrice_js_sleep(WEB_SLEEP_YIELD);
        last_yield = emscripten_get_now();
    }
    // A batch stops before the checkpoint and the next one begins there: the
    // snapshot is taken before its instruction runs, and what the snapshot
    // does not keep is taken here, before that instruction too.
    const bool checkpoint = machine.pc == machine.checkpoint_pc;
    AutosaveRunState before;
    if (checkpoint) before = web_autosave_capture();
    // With the diagnostics off this is vm_run itself.
    const uint8_t running = debug_run(budget);
    if (checkpoint) web_autosave_turn(before);
    // A game that stopped while being closed or replaced keeps the state the page gave it.
    if (running == 0 && web.game_state == WEB_GAME_PLAYING) web.game_state = WEB_GAME_ENDED;
    return running;
}

void shell_core_stop() { vm_stop(); }

uint8_t shell_core_is_running() { return vm_is_running(); }
