#include "shell/core_calls.h"

#include <atomic>
#include <string>

#include "debug/diagnostics.h"
#include "game/image.h"
#include "shell/autosave.h"
#include "shell/console_host.h"
#include "shell/saved_games.h"
#include "shell/sync.h"
#include "vm/machine.h"

namespace {

// The game played and its autosave: the game thread's alone, but for the
// request to resume, which the UI thread makes before it hands a game over.
AutosaveGame loaded;
std::string autosave_file;
std::atomic<bool> resume_requested{false};

}  // namespace

void shell_core_set_resume(bool resume) { resume_requested.exchange(resume); }

uint8_t shell_core_load(const char* game_path, const char* picture_path, const char* hint_path) {
    const bool resume = resume_requested.exchange(false);
    // A game loaded has shown no picture yet; a resumed one shows its own again.
    console_host_forget_picture();
    const uint8_t result = game_load(game_path, picture_path, hint_path);
    // A new game brings its own saves folder; a restart (no path) keeps it.
    if (game_path && result != LOAD_FAILED) {
        saved_games_set_game(game_path);
        autosave_identify(game_path, &loaded);
        autosave_file = autosave_path();
        AutosaveRecord record;
        // A resume that does not fit the game file leaves the game at its start.
        if (resume && !autosave_file.empty() && autosave_read(autosave_file.c_str(), &record))
            autosave_apply(loaded, record);
    } else if (game_path) {
        loaded = AutosaveGame{};
        autosave_file.clear();
    }
    return result;
}
void shell_core_unload() { game_unload(); }

uint8_t shell_core_run(uint32_t budget) {
    // A batch stops before the checkpoint and the next one begins there: the
    // snapshot is taken before its instruction runs, and what the snapshot
    // does not keep is taken here, before that instruction too.
    const bool checkpoint = machine.pc == machine.checkpoint_pc && !autosave_file.empty();
    AutosaveRunState before;
    if (checkpoint) before = autosave_capture();
    // Without --debug or --trace this is vm_run itself.
    const uint8_t running = debug_run(budget);
    // A turn reached while the player leaves or opens another game was given
    // no line of the player's: the last true turn is kept.
    const bool leaving = shell_signals.quit_requested.load() != 0 || shell_signals.new_game_requested.load() != 0;
    if (checkpoint && !leaving) {
        uint8_t picture_mode = 0;
        uint32_t picture = 0;
        console_host_picture_request(&picture_mode, &picture);
        AutosaveRecord record;
        if (autosave_take(loaded, before, picture_mode, picture, &record)) autosave_write(autosave_file.c_str(), record);
    }
    // A game that ended by itself has no place to go back to.
    if (running == 0 && !autosave_file.empty()) autosave_remove(autosave_file.c_str());
    return running;
}
void shell_core_stop() { vm_stop(); }
uint8_t shell_core_is_running() { return vm_is_running(); }
