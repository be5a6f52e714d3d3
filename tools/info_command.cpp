// ombtool info: what a game, picture or hint file holds, chosen by its magic.
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "game/game_header.h"
#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "tools/file_info.h"
#include "tools/game_info.h"
#include "tools/subcommands.h"
#include "tools/symbol_map.h"

namespace {

// Prints information on the files named on the command line. ombtool_info reads all arguments
// first, then settles the address of the adjective lists, and only then passes the files one by
// one to info_file, so an option also applies to files named before it. info_file picks the reader
// by the first four bytes: info_game, which gets the options, or a summarise function from the
// table, which doesn't.
struct FileKind {
    const char* magic;
    int (*summarise)(const char* path, const uint8_t* bytes, size_t size, std::FILE* out);
};

// Tried in order; game files take the options and are handled apart.
const FileKind file_kinds[] = {
    {"OmPi", info_picture_file},
    {"OmP2", info_picture_file},
    {"OmHt", info_hint_file},
};

int info_file(const char* path, const GameInfoOptions& options) {
    std::vector<uint8_t> bytes;
    if (!cli_read_file(path, bytes)) return EXIT_BAD_INPUT;
    // The size test comes first because memcmp would read past the end of a shorter file; a 3-byte
    // file matches no kind and ends at the error below.
    if (bytes.size() >= 4 && !std::memcmp(bytes.data(), GAME_MAGIC, 4))
        return info_game(path, bytes.data(), bytes.size(), options, stdout);
    for (const FileKind& kind : file_kinds)
        if (bytes.size() >= 4 && !std::memcmp(bytes.data(), kind.magic, 4))
            return kind.summarise(path, bytes.data(), bytes.size(), stdout);
    cli_error(path, 0, "not a game, picture or hint file (it starts with no known magic)");
    return EXIT_BAD_INPUT;
}

}  // namespace

int ombtool_info(int argc, char** argv) {
    GameInfoOptions options;
    const char* symbols_path = nullptr;
    const char* adjectives = nullptr;
    std::vector<const char*> files;
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(INFO_USAGE, stdout);
            return 0;
        }
        if (!args.is_option()) {
            files.push_back(argv[args.next - 1]);
        } else if (args.is("--strings")) {
            options.list_strings = true;
        } else if (args.is("--dictionary")) {
            options.list_dictionary = true;
        } else if (args.is("--symbols") || args.is("--adjectives")) {
            const char** target = args.is("--symbols") ? &symbols_path : &adjectives;
            if (!args.value(*target)) return cli_usage_error("info", "option '" + args.current + "' needs a value");
        } else {
            return cli_usage_error("info", "unknown option '" + args.current + "'");
        }
    }
    if (files.empty()) return cli_usage_error("info", "no file given");

    std::optional<SymbolMap> symbols;
    // emplace() runs only when a path was given, so without --symbols the optional stays empty and
    // map is null.
    if (symbols_path && !symbol_map_load(symbols_path, symbols.emplace())) return EXIT_BAD_INPUT;
    const SymbolMap* map = symbols ? &*symbols : nullptr;
    if (adjectives) {
        std::string message;
        if (!symbol_value(adjectives, map, options.adjective_address, message)) {
            cli_error("--adjectives", 0, message);
            return EXIT_BAD_INPUT;
        }
        options.has_adjective_address = true;
    } else if (map) {
        // The label is the one in the DICT_ADJECTIVE_LISTS macro that include_write emits. An
        // address from --adjectives takes precedence over it, and a map without the label is no
        // error.
        auto found = map->values.find("dict_adjective_lists");
        if (found != map->values.end()) {
            options.adjective_address = found->second;
            options.has_adjective_address = true;
        }
    }

    int status = 0;
    for (const char* path : files) {
        int result = info_file(path, options);
        // Keeps the highest status, so a bad file neither stops the rest nor is hidden by a later
        // good one: 0, 1, 0 returns 1.
        if (result > status) status = result;
    }
    return status;
}
