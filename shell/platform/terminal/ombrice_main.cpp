// ombrice: plays a game in the terminal, or on standard input and output when
// they are not a terminal, the terminal cannot be driven, or --plain is given.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/platform/terminal/ombrice_host.h"
#include "shell/platform/terminal/terminal.h"

int plain_main(int argc, char** argv);

namespace {

// Options that only the terminal player knows; the plain player runs without them.
bool terminal_only(const char* arg) { return !std::strcmp(arg, "--no-more") || !std::strcmp(arg, "--ascii"); }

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
