// ombrice GAME.omb: the command line of the terminal player.
#include <cstdio>
#include <cstring>
#include <string>

#include "help/ombrice_help.h"
#include "shell/platform/terminal/terminal.h"

namespace {

// Both made from docs/man/ombrice.txt, with the man page.
const char* const usage = OMBRICE_USAGE;
const char* const help = OMBRICE_HELP;

}  // namespace

int terminal_main(int argc, char** argv) {
    TerminalOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::fputs(help, stdout);
            return 0;
        }
        if (arg == "--no-more") {
            options.no_more = true;
        } else if (arg == "--ascii") {
            options.ascii = true;
        } else if (arg == "--saves") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "ombrice: --saves needs a folder\n%s", usage);
                return 2;
            }
            options.saves_folder = argv[++i];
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
    // A game named at start-up that is not there is told before the screen is taken.
    if (!options.game_path.empty()) {
        std::FILE* game = std::fopen(options.game_path.c_str(), "rb");
        if (game == nullptr) {
            std::perror(options.game_path.c_str());
            return 1;
        }
        std::fclose(game);
    }
    return terminal_run(options);
}
