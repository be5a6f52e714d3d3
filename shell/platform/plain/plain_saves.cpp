// Saved games for the plain player: the raw block in a file of the saves
// folder, through the shell's safe saved-games code. Games below version 4
// name the file themselves; for the others the player types a name.
#include <cstdio>
#include <string>

#include "shell/platform/plain/plain_player.h"
#include "shell/saved_games.h"

namespace {

// The plain file name for a save: the game's own, or one the player types on a
// prompt line of its own. False when the player cancels with an empty line or
// the name cannot be used; `refused` and `cancelled` tell which.
bool file_name(const char* game_name, bool saving, char* out, size_t capacity, bool* refused,
               bool* cancelled) {
    *refused = false;
    *cancelled = false;
    std::string typed;
    if (!game_name) {
        plain_show_line(saving ? "File name to save as (an empty line cancels):"
                               : "File name to restore (an empty line cancels):");
        plain_put_char('>');
        if (!plain_read_line(&typed) || typed.empty()) {
            *cancelled = true;
            return false;
        }
        game_name = typed.c_str();
    }
    *refused = !saved_game_name_from_game(game_name, out, capacity);
    return !*refused;
}

}  // namespace

uint8_t plain_save_game(const char* name, const uint8_t* data, uint16_t length) {
    char file[SAVE_NAME_BYTES + 1];
    bool refused = false;
    bool cancelled = false;
    if (!file_name(name, true, file, sizeof file, &refused, &cancelled)) {
        if (cancelled) return SAVE_CANCELLED;
        if (refused) std::fputs("ombrice: cannot save: the name is not a plain file name\n", stderr);
        return 1;
    }
    switch (saved_game_write(file, data, length)) {
        case SAVE_DONE: return 0;
        case SAVE_OPEN_FAILED: std::fprintf(stderr, "ombrice: cannot save %s: the file cannot be created\n", file); break;
        case SAVE_WRITE_FAILED: std::fprintf(stderr, "ombrice: cannot save %s: writing failed, the old save is kept\n", file); break;
        default: std::fprintf(stderr, "ombrice: cannot save %s\n", file); break;
    }
    return 1;
}

// A failed restore is the game's to report; it changes nothing.
uint8_t plain_load_game(const char* name, uint8_t* data, uint16_t length) {
    char file[SAVE_NAME_BYTES + 1];
    bool refused = false;
    bool cancelled = false;
    if (!file_name(name, false, file, sizeof file, &refused, &cancelled)) return cancelled ? SAVE_CANCELLED : 1;
    return saved_game_read(file, data, length) == SAVE_DONE ? 0 : 1;
}
