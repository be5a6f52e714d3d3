// ombrice --plain: command line of the plain player.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/platform/plain/plain_player.h"

namespace {

const char usage[] =
    "usage: ombrice --plain [--seed N] [--saves DIR] [--width N] [--status]\n"
    "                       [--transcript FILE] [--pictures DIR] GAME.omb\n";

const char help[] =
    "Plays GAME.omb on standard input and output: the game's text on stdout,\n"
    "the player's lines from stdin. A line beginning with #undo takes back a turn;\n"
    "end of input stops the game.\n\n"
    "  --seed N           start the random generator at N instead of the clock\n"
    "  --saves DIR        folder for saved games (default: the current folder)\n"
    "  --width N          wrap text at N columns (default: no wrapping)\n"
    "  --status           print the status line when it changes\n"
    "  --transcript FILE  append everything shown and typed to FILE\n"
    "  --pictures DIR     write each picture shown as a PNG in DIR\n"
    "  --help, --version\n";

bool parse_number(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text && !*end && value >= low && value <= high;
}

}  // namespace

int plain_main(int argc, char** argv) {
    PlainOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long number = 0;
        if (arg == "--plain") continue;
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::fputs(help, stdout);
            return 0;
        }
        if (arg == "--seed" || arg == "--width") {
            const char* text = value();
            if (!text || !parse_number(text, 0, arg == "--seed" ? 0xFFFFFFFFL : 10000, number)) {
                std::fprintf(stderr, "ombrice: %s needs a number\n%s", arg.c_str(), usage);
                return 2;
            }
            if (arg == "--seed") {
                options.seed_given = true;
                options.seed = static_cast<uint32_t>(number);
            } else {
                options.width = static_cast<int>(number);
            }
        } else if (arg == "--saves" || arg == "--transcript" || arg == "--pictures") {
            const char* text = value();
            if (!text) {
                std::fprintf(stderr, "ombrice: %s needs a value\n%s", arg.c_str(), usage);
                return 2;
            }
            (arg == "--saves" ? options.saves_folder : arg == "--transcript" ? options.transcript_path
                                                                            : options.pictures_folder) = text;
        } else if (arg == "--status") {
            options.show_status = true;
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "ombrice: unknown option '%s'\n%s", arg.c_str(), usage);
            return 2;
        } else if (options.game_path.empty()) {
            options.game_path = arg;
        } else {
            std::fprintf(stderr, "ombrice: only one game can be played at a time\n%s", usage);
            return 2;
        }
    }
    if (options.game_path.empty()) {
        std::fprintf(stderr, "ombrice: no game given\n%s", usage);
        return 2;
    }
    return plain_run(options);
}
