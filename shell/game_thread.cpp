#include "shell/game_thread.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "shell/console.h"
#include "shell/core_calls.h"
#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/sync.h"
#include "shell/wide_text.h"

namespace {

struct GameThread {
    std::thread thread;
    std::mutex names_lock;
    GameFileNames names{};
};

GameThread game_thread;

// Small enough that a request to quit or start another game is seen within a
// millisecond (a third of one at 300 million instructions a second), large
// enough that the look at the requests costs nothing beside the batch.
constexpr uint32_t INSTRUCTIONS_PER_BATCH = 100000;

constexpr size_t UTF8_PATH_BYTES = GAME_PATH_CHARS * UTF8_MAX_PER_WIDE + 1;

struct Utf8Names {
    char game[UTF8_PATH_BYTES];
    char picture[UTF8_PATH_BYTES];
    char hints[UTF8_PATH_BYTES];
};

// Takes the names as they stand now; a request that comes later waits for its
// own turn (its new_game_event is still pending).
void take_names(Utf8Names* out) {
    std::lock_guard<std::mutex> hold(game_thread.names_lock);
    shell_path_to_utf8(game_thread.names.game_path, out->game, sizeof out->game);
    shell_path_to_utf8(game_thread.names.picture_path, out->picture, sizeof out->picture);
    shell_path_to_utf8(game_thread.names.hint_path, out->hints, sizeof out->hints);
}

void stop_game() {
    // The unload frees the picture that plays.
    shell_animation_stop();
    shell_core_stop();
    {
        // The picture shown points into the game's picture file, which the unload frees.
        std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
        shell_picture_take(nullptr);
    }
    shell_core_unload();
    shell_signals.game_running.exchange(0);
}

}  // namespace

void shell_game_thread() {
    static Utf8Names names;  // only this thread touches it
    for (;;) {
        if (shell_signals.quit_requested.load() != 0) {
            if (shell_core_is_running()) stop_game();
            return;
        }
        if (!shell_core_is_running()) {
            shell_event_wait(shell_signals.new_game_event);
            if (shell_signals.quit_requested.load() != 0) continue;
            // Cleared before the names are taken: a request that comes while this
            // game loads keeps its flag and stops this game for its own.
            shell_signals.new_game_requested.exchange(0);
            take_names(&names);
            console_new_game();
            shell_animation_stop();
            const bool loaded = shell_core_load(names.game, names.picture[0] ? names.picture : nullptr,
                                                names.hints[0] ? names.hints : nullptr) != 0;
            shell_signals.game_stopped.exchange(loaded ? GAME_PLAYING : GAME_NOT_LOADED);
            if (!loaded) {
                shell_signals.load_failed.exchange(1);
                platform_request_repaint(false);
            }
            continue;
        }
        if (shell_signals.new_game_requested.load() != 0) {
            stop_game();
            continue;
        }
        // A request is noticed between two batches: a service trap under way runs
        // to its end, and a batch ends after one. Whether the batch stopped the
        // game, the top of the loop asks the machine.
        shell_core_run(INSTRUCTIONS_PER_BATCH);
        shell_signals.game_running.exchange(1);
        // Stopped, and not for another game: it has ended by itself.
        if (!shell_core_is_running() && shell_signals.new_game_requested.load() == 0) {
            shell_signals.game_stopped.exchange(GAME_ENDED);
            platform_request_repaint(false);
        }
    }
}

bool shell_start_game_thread() {
    if (game_thread.thread.joinable()) return true;
    shell_signals.quit_requested = 0;
    try {
        game_thread.thread = std::thread(shell_game_thread);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void shell_stop_game_thread() {
    if (!game_thread.thread.joinable()) return;
    // The flag comes first, so that every wait that the events below wake finds it.
    shell_signals.quit_requested.exchange(1);
    shell_signals.new_game_requested.exchange(1);
    shell_event_set(shell_signals.new_game_event);
    shell_event_set(shell_signals.line_ready_event);
    shell_event_set(shell_signals.continue_event);
    game_thread.thread.join();
}

bool shell_derive_path(const wchar_t* game_path, const wchar_t* extension, wchar_t* out, size_t capacity) {
    size_t length = shell_wide_length(game_path, capacity);
    if (length >= capacity) {
        out[0] = 0;
        return false;
    }
    // Only a dot in the file name itself starts an extension; one in a folder's name does not.
    size_t name_start = 0;
    for (size_t k = 0; k < length; ++k)
        if (game_path[k] == L'/' || game_path[k] == L'\\') name_start = k + 1;
    size_t stem = length;
    for (size_t k = length; k > name_start; --k) {
        if (game_path[k - 1] == L'.') {
            stem = k - 1;
            break;
        }
    }
    size_t extension_length = shell_wide_length(extension, capacity);
    if (stem + extension_length >= capacity) {
        out[0] = 0;
        return false;
    }
    for (size_t k = 0; k < stem; ++k) out[k] = game_path[k];
    for (size_t k = 0; k < extension_length; ++k) out[stem + k] = extension[k];
    out[stem + extension_length] = 0;
    return true;
}

uint8_t shell_request_game(const wchar_t* path) {
    if (path == nullptr || path[0] == 0 || shell_wide_length(path, GAME_PATH_CHARS) >= GAME_PATH_CHARS) return 0;
    {
        std::lock_guard<std::mutex> hold(game_thread.names_lock);
        GameFileNames& names = game_thread.names;
        shell_copy_wide(names.game_path, GAME_PATH_CHARS, path);
        // A sibling path that does not fit is left empty: the game then runs without it.
        shell_derive_path(path, L".gfx", names.picture_path, GAME_PATH_CHARS);
        shell_derive_path(path, L".hnt", names.hint_path, GAME_PATH_CHARS);
    }
    shell_signals.new_game_requested.exchange(1);
    if (shell_signals.game_running.load() != 0) shell_event_set(shell_signals.line_ready_event);
    shell_event_set(shell_signals.new_game_event);
    return 1;
}

GameFileNames shell_game_files() {
    std::lock_guard<std::mutex> hold(game_thread.names_lock);
    return game_thread.names;
}
