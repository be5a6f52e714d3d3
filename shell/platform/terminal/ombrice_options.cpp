/*
 * Fills one OmbriceCommandLine from argv in two passes: the first only looks for --plain, the
 * second reads options and their values from left to right. The first mistake ends the reading
 * with false and a message in error, leaving in the record what was read so far. Settings that
 * both players take are written to both option records, so either can run afterwards. A plain-only
 * option is just noted, since the caller decides which player runs.
 */
#include "shell/platform/terminal/ombrice_options.h"

#include <cstdlib>
#include <cstring>

namespace {

// The whole text must be a decimal number: "12x" stops at the x and fails, and the test of *text
// refuses an empty string, where end also points at a zero. The value is written even when the
// answer is false.
bool parse_number(const char* text, long low, long high, long* value) {
    char* end = nullptr;
    *value = std::strtol(text, &end, 10);
    return *text && !*end && *value >= low && *value <= high;
}

}  // namespace

bool ombrice_parse_command_line(int argc, const char* const* argv, OmbriceCommandLine* line, std::string* error) {
    *line = OmbriceCommandLine{};
    // Found beforehand because main picks the usage text by this flag even when parsing fails,
    // perhaps at an option standing before --plain.
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--plain")) line->plain = true;
    TerminalOptions& terminal = line->terminal;
    PlainOptions& plain = line->plain_options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        auto plain_only = [&] {
            if (line->plain_only.empty()) line->plain_only = arg;
        };
        if (arg == "--help" || arg == "-h") {
            line->help = true;
            return true;
        }
        if (arg == "--version") {
            line->version = true;
            return true;
        }
        if (arg == "--plain") continue;
        if (arg == "--no-more") {
            terminal.no_more = true;
        } else if (arg == "--no-resume") {
            // The plain player never resumes: there the option changes nothing.
            terminal.no_resume = true;
        } else if (arg == "--ascii") {
            terminal.ascii = true;
        } else if (arg == "--status") {
            plain_only();
            plain.show_status = true;
        } else if (arg == "--seed" || arg == "--width") {
            long number = 0;
            if (!value || !parse_number(value, 0, arg == "--seed" ? 0xFFFFFFFFL : 10000, &number)) {
                *error = arg + " needs a number";
                return false;
            }
            // Steps over the value, which would otherwise be read as an option or as the game.
            ++i;
            plain_only();
            if (arg == "--seed") {
                // Zero passes the range check, so this flag tells a seed of 0 from no seed at all.
                plain.seed_given = true;
                plain.seed = static_cast<uint32_t>(number);
            } else {
                plain.width = static_cast<int>(number);
            }
        } else if (arg == "--debug") {
            line->debug.debug = true;
        } else if (arg == "--trace-count") {
            long number = 0;
            if (!value || !parse_number(value, 1, 0xFFFFFFFFL, &number)) {
                *error = arg + " needs a number above 0";
                return false;
            }
            ++i;
            line->debug.trace_count = static_cast<uint32_t>(number);
        } else if (arg == "--trace" || arg == "--trace-from" || arg == "--symbols") {
            // An empty value is refused because the check after the loop takes empty to mean not
            // given.
            if (!value || !*value) {
                *error = arg + (arg == "--trace-from" ? " needs a symbol or an address" : " needs a file");
                return false;
            }
            ++i;
            (arg == "--trace" ? line->debug.trace_path : arg == "--symbols" ? line->debug.symbols_path
                                                                             : line->debug.trace_from) = value;
        } else if (arg == "--saves" || arg == "--transcript" || arg == "--pictures") {
            if (!value) {
                *error = arg + (arg == "--transcript" ? " needs a file" : " needs a folder");
                return false;
            }
            ++i;
            if (arg == "--saves") {
                terminal.saves_folder = plain.saves_folder = value;
            } else if (arg == "--transcript") {
                terminal.transcript_path = plain.transcript_path = value;
            } else {
                plain_only();
                plain.pictures_folder = value;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            *error = "unknown option '" + arg + "'";
            return false;
        } else if (terminal.game_path.empty()) {
            // An empty argument lands here too and leaves the path empty, so a later one can still
            // name the game.
            terminal.game_path = plain.game_path = arg;
        } else {
            *error = "only one game can be played at a time";
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!line->debug.trace_from.empty() && line->debug.trace_path.empty()) {
        *error = "--trace-from needs --trace FILE";
        return false;
    }
    return true;
}
