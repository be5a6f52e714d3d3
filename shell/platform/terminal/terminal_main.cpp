// ombrice GAME.omb: the command line of the terminal player.
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/platform/terminal/terminal.h"

namespace {

const char usage[] = "usage: ombrice [--no-more] [--ascii] [--saves DIR] [GAME.omb]\n"
                     "       ombrice --plain [OPTIONS] GAME.omb\n";

const char help[] =
    "Plays GAME.omb in this terminal: the game's status line at the top, its text\n"
    "below, the line you type on the newest row. Without a game, Ctrl+O opens one.\n"
    "Keys: Enter sends a line, Up and Down recall lines, Ctrl+O opens a game,\n"
    "Ctrl+X leaves, F1 shows the help, F10 the menu, Shift+arrows move the picture.\n"
    "When standard input or output is not a terminal, the plain player runs instead.\n\n"
    "  --no-more    never wait for a key after a screenful of text\n"
    "  --ascii      show characters above 127 as plain ASCII (for braille displays)\n"
    "  --saves DIR  folder for saved games (default: the current folder)\n"
    "  --plain      the plain player on standard input and output (ombrice --plain --help)\n"
    "  --help, --version\n";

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
