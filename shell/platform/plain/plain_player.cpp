// The plain player: loads the game with its picture and hint files and steps
// it until it ends or the input does.
#include "shell/platform/plain/plain_player.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "debug/debugger.h"
#include "debug/diagnostics.h"
#include "game/image.h"
#include "game/services.h"
#include "hints/hint_tree.h"
#include "pictures/picture_file.h"
#include "help/ombrice_help.h"
#include "shell/saved_games.h"
#include "vm/machine.h"

namespace {

// The game's base name: its path without the extension of its file name.
std::string base_name(const std::string& game_path) {
    std::filesystem::path path(game_path);
    if (!path.has_extension()) return game_path;
    return path.replace_extension().string();
}

// The file beside the game with the given extension; games copied from
// systems that ignore case often carry their files in capitals.
std::string companion(const std::string& base, const char* lower, const char* upper) {
    std::error_code failure;
    std::string lower_path = base + lower;
    std::string upper_path = base + upper;
    if (!std::filesystem::exists(lower_path, failure) && std::filesystem::exists(upper_path, failure))
        return upper_path;
    return lower_path;
}

const char* home_folder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_dir : nullptr;
}

void choose_saves_folder(const PlainOptions& options) {
    if (!options.saves_folder.empty()) {
        saved_games_set_folder(options.saves_folder.c_str());
        return;
    }
    saved_games_set_root(saved_games_user_root(std::getenv("XDG_DATA_HOME"), home_folder()).c_str());
    saved_games_set_game(options.game_path.c_str());
}

// Input is read only by service traps, and a batch ends after each of them,
// so the size only sets how often the loop looks at the end of the input.
constexpr uint32_t INSTRUCTIONS_PER_BATCH = 1u << 20;

}  // namespace

int plain_run(const PlainOptions& options) {
    if (!plain_text_start(options, stdout, &std::cin)) return 1;
    pic_attach_to_game();
    hint_attach_to_game();
    std::string base = base_name(options.game_path);
    std::string pictures = companion(base, ".gfx", ".GFX");
    std::string hints = companion(base, ".hnt", ".HNT");
    if (game_load(options.game_path.c_str(), pictures.c_str(), hints.c_str()) == LOAD_FAILED) {
        std::fprintf(stderr, "%s: %s\n", options.game_path.c_str(), game_load_error());
        plain_text_finish();
        return 1;
    }
    if (options.seed_given) game_random_seed(options.seed);
    choose_saves_folder(options);
    plain_pictures_start(options.pictures_folder);
    if (options.debugger) debugger_attach({plain_read_debugger_line, plain_write_debugger, DEBUGGER_HELP});

    while (!plain_input_ended() && debug_run(INSTRUCTIONS_PER_BATCH)) {
    }
    plain_flush();
    game_unload();
    if (!plain_text_finish()) {
        std::fputs("ombrice: the output could not be written\n", stderr);
        return 1;
    }
    return 0;
}
