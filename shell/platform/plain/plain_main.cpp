// ombrice --plain: command line of the plain player.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "help/ombrice_help.h"
#include "shell/platform/plain/plain_player.h"

namespace {

// Both made from docs/man/ombrice.txt, with the man page.
const char* const usage = PLAIN_USAGE;
const char* const help = PLAIN_HELP;

// The whole text must be a decimal number in range: "12x" fails because strtol stops at the x, and
// an empty text fails on its first character. `value` is written even when the result is false, so
// callers must test the result first.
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
        // Taking a value advances i, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like: "--saves --status" names a folder called
        // "--status". Null means that the option came last.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long number = 0;
        if (arg == "--plain") continue;
        // Help ends the run at once, so arguments after it are not checked, though an error before
        // it has already returned 2.
        if (arg == "--help" || arg == "-h") {
            std::fputs(usage, stdout);
            std::fputs(help, stdout);
            return 0;
        }
        if (arg == "--seed" || arg == "--width") {
            const char* text = value();
            // The null test must come first, as parse_number reads the text. The upper limit for a
            // seed is the largest 32-bit value, so the cast below loses nothing.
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
            // An empty argument also lands here and leaves the path empty, so it ends in the "no
            // game given" message unless a later argument names one.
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
    // The player's result becomes the exit status: 0 or 1, apart from the 2 used for command-line
    // errors.
    return plain_run(options);
}
