// ombtool new: writes the guide's one-room game, on the game library, into a
// new or empty folder, with a CMakeLists.txt that builds it with the
// installed kit.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "tools/new_game_files.h"
#include "tools/subcommands.h"

namespace fs = std::filesystem;

namespace {

// The game's name becomes file names and a CMake target.
bool is_game_name(const std::string& name) {
    // The casts here and below are needed because isalpha and isalnum are undefined for negative
    // values, which a plain char can hold for bytes above 127.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// The search resumes behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: it would match at every step and the loop would not end.
std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "GAME" in a file's name, and "@NAME@" and the example's include in its text, become the game's name.
std::string file_text(const NewGameFile& file, const std::string& name) {
    std::string text(reinterpret_cast<const char*>(file.bytes), file.size);
    // Any other file comes back byte for byte, which binary data such as the pictures needs.
    if (std::strncmp(file.name, "GAME", 4) != 0 && std::strcmp(file.name, "CMakeLists.txt") != 0) return text;
    text = replace_all(text, "@NAME@", name);
    return replace_all(text, "\"attic.inc\"", "\"" + name + ".inc\"");
}

}  // namespace

// The main program passes argv from the subcommand on, so argv[0] is "new". The checks on the name
// and the folder all come before the first change on disk.
int ombtool_new(int argc, char** argv) {
    const char* folder = nullptr;
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(NEW_USAGE, stdout);
            return 0;
        }
        if (args.is_option()) return cli_usage_error("new", "unknown option '" + args.current + "'");
        if (folder) return cli_usage_error("new", "unexpected argument '" + args.current + "'");
        folder = argv[args.next - 1];
    }
    if (!folder) return cli_usage_error("new", "no game name given");
    fs::path path = fs::path(folder).lexically_normal();
    // A trailing slash leaves the path without a file name, so "games/attic/" takes its name from
    // the parent path and still gives "attic". "." and ".." stay as they are and fail the name
    // check.
    std::string name = (path.has_filename() ? path.filename() : path.parent_path().filename()).string();
    if (!is_game_name(name))
        return cli_usage_error("new", "'" + name + "' is not a game name: use letters, digits, '-' and '_', "
                                      "starting with a letter");
    std::error_code error;
    // The calls with an error code report failure without throwing. A plain file fails
    // is_directory, so is_empty is asked only about folders.
    if (fs::exists(path, error) && !(fs::is_directory(path, error) && fs::is_empty(path, error))) {
        cli_error(folder, 0, "exists and is not an empty folder; ombtool new writes into a new or empty one");
        return EXIT_BAD_INPUT;
    }
    // This one call makes the game's folder and its missing parents along with "pictures". Folders
    // that already exist are no error.
    fs::create_directories(path / "pictures", error);
    if (error) {
        cli_error(folder, 0, "cannot create: " + error.message());
        return EXIT_BAD_INPUT;
    }
    for (size_t i = 0; i < NEW_GAME_FILE_COUNT; ++i) {
        const NewGameFile& file = NEW_GAME_FILES[i];
        // Adding 4 skips "GAME" and keeps the rest: for a game called cellar, "GAME.txt" would
        // become "cellar.txt".
        std::string relative = std::strncmp(file.name, "GAME", 4) == 0 ? name + (file.name + 4) : file.name;
        std::string text = file_text(file, name);
        // The first failed write ends the command; what was written before it stays on disk.
        if (!cli_write_file((path / relative).string().c_str(), text.data(), text.size())) return EXIT_BAD_INPUT;
    }
    std::string p = path.string();
    std::printf("%s: wrote the game %s, a room on the game library with a picture and hints. Build and play it:\n"
                "    cmake -S %s -B %s/build && cmake --build %s/build\n"
                "    ombrice %s/build/%s.omb\n",
                p.c_str(), name.c_str(), p.c_str(), p.c_str(), p.c_str(), p.c_str(), name.c_str());
    return 0;
}
