// ombrice: plays a game in the terminal, or on standard input and output when
// they are not a terminal, the terminal cannot be driven, or --plain is given.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "help/ombrice_help.h"
#include "shell/platform/terminal/ombrice_host.h"
#include "shell/platform/terminal/terminal.h"

int plain_main(int argc, char** argv);

namespace {

// Options that only the terminal player knows; the plain player runs without them.
bool terminal_only(const char* arg) { return !std::strcmp(arg, "--no-more") || !std::strcmp(arg, "--ascii"); }

bool takes_value(const char* arg) {
    for (const char* option : {"--saves", "--seed", "--width", "--transcript", "--pictures"})
        if (!std::strcmp(arg, option)) return true;
    return false;
}

// Whether the command line names a game, or asks for no game (--help).
bool names_a_game(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return true;
        if (takes_value(argv[i])) ++i;
        else if (argv[i][0] != '-') return true;
    }
    return false;
}

// The demo where it is installed, else where this build made it.
const char* demo_game() {
    if (access(OMBRICE_DEMO_INSTALLED, R_OK) != 0 && access(OMBRICE_DEMO_BUILT, R_OK) == 0) return OMBRICE_DEMO_BUILT;
    return OMBRICE_DEMO_INSTALLED;
}

}  // namespace

int main(int argc, char** argv) {
    bool plain = !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("ombrice %s\n", OMBRICE_VERSION);
            return 0;
        }
        if (!std::strcmp(argv[i], "--plain")) plain = true;
    }
    if (!names_a_game(argc, argv)) {
        const bool asked_plain = std::any_of(argv + 1, argv + argc, [](const char* a) { return !std::strcmp(a, "--plain"); });
        std::fprintf(stderr, "ombrice: no game given\n%sTry the demo: ombrice %s%s\n",
                     asked_plain ? PLAIN_USAGE : OMBRICE_USAGE, asked_plain ? "--plain " : "", demo_game());
        return 2;
    }
    if (!plain) {
        ombrice_choose_host(OMBRICE_HOST_TERMINAL);
        const int status = terminal_main(argc, argv);
        if (status != TERMINAL_UNAVAILABLE) return status;
    }
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i)
        if (i == 0 || !terminal_only(argv[i])) args.push_back(argv[i]);
    args.push_back(nullptr);
    ombrice_choose_host(OMBRICE_HOST_PLAIN);
    return plain_main(static_cast<int>(args.size()) - 1, args.data());
}
