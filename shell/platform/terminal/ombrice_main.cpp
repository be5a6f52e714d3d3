// ombrice: plays a game in the terminal, or on standard input and output when
// they are not a terminal, the terminal cannot be driven, or --plain is given.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "debug/diagnostics.h"
#include "game/image.h"
#include "help/ombrice_help.h"
#include "shell/platform/terminal/ombrice_host.h"
#include "shell/platform/terminal/ombrice_options.h"
#include "shell/platform/terminal/terminal.h"

namespace {

// The demo where it is installed, else where this build made it.
const char* demo_game() {
    if (access(OMBRICE_DEMO_INSTALLED, R_OK) != 0 && access(OMBRICE_DEMO_BUILT, R_OK) == 0) return OMBRICE_DEMO_BUILT;
    return OMBRICE_DEMO_INSTALLED;
}

// A game that cannot be played is told before the screen is taken, in the
// words the plain player uses; the game thread loads it again afterwards.
bool game_opens(const std::string& path) {
    if (game_load(path.c_str(), nullptr, nullptr) == LOAD_FAILED) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), game_load_error());
        return false;
    }
    game_unload();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    OmbriceCommandLine line;
    std::string error;
    const bool parsed = ombrice_parse_command_line(argc, argv, &line, &error);
    // Both made from docs/man/ombrice.txt, with the man page.
    const char* usage = line.plain ? PLAIN_USAGE : OMBRICE_USAGE;
    if (!parsed) {
        std::fprintf(stderr, "ombrice: %s\n%s", error.c_str(), usage);
        return 2;
    }
    if (line.version) {
        std::printf("ombrice %s\n", OMBRICE_VERSION);
        return 0;
    }
    if (line.help) {
        std::fputs(usage, stdout);
        std::fputs(line.plain ? PLAIN_HELP : OMBRICE_HELP, stdout);
        return 0;
    }
    if (line.terminal.game_path.empty()) {
        std::fprintf(stderr, "ombrice: no game given\n%sTry the demo: ombrice %s%s\n", usage, line.plain ? "--plain " : "",
                     demo_game());
        return 2;
    }
    const bool plain = line.plain || !isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO);
    if (!plain && !line.plain_only.empty()) {
        std::fprintf(stderr, "ombrice: %s works only with --plain\n%s", line.plain_only.c_str(), usage);
        return 2;
    }
    if (!debug_start(line.debug, &error)) {
        std::fprintf(stderr, "ombrice: %s\n", error.c_str());
        return 1;
    }
    line.plain_options.debugger = line.debug.debug;
    if (!plain) {
        ombrice_choose_host(OMBRICE_HOST_TERMINAL);
        if (!game_opens(line.terminal.game_path)) return 1;
        // Reports would break up the screen: they wait for its end unless they go elsewhere.
        debug_hold_reports(isatty(STDERR_FILENO));
        const int status = terminal_run(line.terminal);
        debug_hold_reports(false);
        if (status != TERMINAL_UNAVAILABLE) {
            debug_finish();
            return status;
        }
    }
    ombrice_choose_host(OMBRICE_HOST_PLAIN);
    const int status = plain_run(line.plain_options);
    debug_finish();
    return status;
}
