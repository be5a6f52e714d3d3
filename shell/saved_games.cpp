/*
 * Turns names from outside into plain file names, works out which folder they belong to, and moves
 * whole blocks of bytes between memory and files there. One shared record, place, holds the choice
 * of folder and the names remembered for the current game; choosing a folder or a root clears it,
 * so the game has to be named afterwards. Names from a game or a player pass plain_name in full,
 * and the functions that open a save check again with the lighter valid_plain_name before joining
 * name and folder. Saving fills a temporary and renames it, while restoring fills a buffer before
 * it touches the caller's memory.
 */
#include "shell/saved_games.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "game/file_open.h"
#include "shell/wide_text.h"

namespace fs = std::filesystem;

namespace {

// Where saves go: a fixed folder, or a folder per game under a root.
struct SavesPlace {
    std::string folder;
    std::string root;
    // Stays empty until a game is set, and with a root in use an empty identity makes
    // saved_games_folder return "", which refuses saves.
    std::string game;  // the identity of the game played, under the root
    std::string stem;  // the game file's stem, as a save name (empty when it cannot be one)
    std::string last_name;  // last saved or restored this run
    // Stays true even when the root is empty, so that a missing home folder refuses saves instead
    // of falling back to the current folder.
    bool per_game = false;
};

SavesPlace place;

// A temporary file nobody has touched for this long belongs to a player that
// was stopped while saving: a save takes milliseconds.
constexpr auto STALE_TEMPORARY_AGE = std::chrono::minutes(1);
// With the leading dot this marks a temporary. Plain names may not start with a dot, so a save
// can't be taken for one and swept away.
constexpr const char* TEMPORARY_END = ".partial";
constexpr size_t STEM_BYTES = 64;
// Two games with the same stem that differ only beyond this many bytes share an identity.
constexpr uint64_t IDENTITY_HASH_BYTES = uint64_t{4} * FILE_PART_LIMIT;
constexpr size_t LISTING_SCAN = 4096;  // entries of the saves folder looked at for its list

// The colon counts on every platform, so a drive prefix is dropped like a folder: "C:wendle"
// becomes "wendle".
bool separator(char32_t c) { return c == U'/' || c == U'\\' || c == U':'; }

// The range 127 to 159 matters because a game's Latin-1 bytes become code points unchanged. U+FFFD
// is what decoders put in place of malformed text.
bool refused_character(char32_t c) {
    if (c < 32 || (c >= 127 && c <= 159)) return true;
    return c == U'<' || c == U'>' || c == U'"' || c == U'|' || c == U'?' || c == U'*' || c == 0xFFFD;
}

char ascii_upper(char32_t c) { return static_cast<char>(c >= U'a' && c <= U'z' ? c - 32 : c); }

// Names that Windows opens as devices whatever folder they are in, with any extension.
bool device_name(const char32_t* name, size_t length) {
    // Only the part before the first dot decides: "con.txt" has a base of 3 and is refused,
    // "console" has a base of 7 and passes.
    size_t base = 0;
    while (base < length && name[base] != U'.') ++base;
    std::string upper;
    // Copying stops at five letters, but the tests below compare the full base length, so a longer
    // name can't match by being cut.
    for (size_t k = 0; k < base && k < 5; ++k) upper += ascii_upper(name[k]);
    if (base == 3) return upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL";
    if (base == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0)) return upper[3] >= '1' && upper[3] <= '9';
    return false;
}

// Code points of the name, without its folder part, checked and encoded as UTF-8.
bool plain_name(const char32_t* name, size_t length, char* out, size_t capacity) {
    // A refusal leaves an empty string in out, including the early ones below that encode nothing.
    if (capacity > 0) out[0] = 0;
    size_t start = 0;
    // The last separator wins, so "../a:b" keeps "b", and a name ending in a separator is left
    // with nothing and refused.
    for (size_t k = 0; k < length; ++k)
        if (separator(name[k])) start = k + 1;
    name += start;
    length -= start;
    // Refusing a leading dot also disposes of "." and "..". These checks must follow the removal
    // of the folder part, or "x/.." would pass this one.
    if (length == 0 || name[0] == U'.') return false;
    if (name[length - 1] == U'.' || name[length - 1] == U' ') return false;
    if (device_name(name, length)) return false;
    size_t used = 0;
    // The extra byte is for the terminator: a buffer of 300 still gives a limit of 201, for 200
    // bytes of name.
    size_t limit = capacity < SAVE_NAME_BYTES + 1 ? capacity : SAVE_NAME_BYTES + 1;
    for (size_t k = 0; k < length; ++k) {
        // A name that doesn't fit is refused, not shortened, since two long names cut alike would
        // share one file. Characters already written to out are wiped.
        if (refused_character(name[k]) || !shell_put_utf8(name[k], out, limit, &used)) {
            if (capacity > 0) out[0] = 0;
            return false;
        }
    }
    return true;
}

// The char8_t string makes the path constructor read UTF-8; from plain char, Windows would apply
// its own narrow code page.
fs::path utf8_path(const std::string& text) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(text.c_str())));
}

std::string path_utf8(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.c_str()), text.size());
}

// Missing folders of `folder` are made for the owner alone: saves are nobody else's business.
bool make_folder(const fs::path& folder) {
    std::error_code failure;
    // An empty path is the parent of a bare file name and means the current folder, so there is
    // nothing to make.
    if (folder.empty() || fs::is_directory(folder, failure)) return true;
    const fs::path parent = folder.parent_path();
    // A file system root is its own parent, which would recurse forever without the first test.
    if (parent != folder && !make_folder(parent)) return false;
    // Creation also reports false when another process made the folder in the meantime; the second
    // test accepts that.
    if (!fs::create_directory(folder, failure) && !fs::is_directory(folder, failure)) return false;
    // Folders found in place returned above and keep their permissions. A failure here is ignored,
    // so it doesn't stop the save.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, failure);
    return true;
}

bool temporary_name(const std::string& name) {
    return name.size() > std::strlen(TEMPORARY_END) && name[0] == '.' &&
           name.compare(name.size() - std::strlen(TEMPORARY_END), std::string::npos, TEMPORARY_END) == 0;
}

// Runs before each write. A temporary written 30 seconds ago may belong to another running player
// and stays; one of 90 seconds goes.
void remove_stale_temporaries(const fs::path& folder) {
    std::error_code failure;
    const auto now = fs::file_time_type::clock::now();
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, failure);
    for (; !failure && entries != fs::directory_iterator(); entries.increment(failure)) {
        // Separate from failure, which ends the loop: trouble with one entry must not stop the
        // sweep.
        std::error_code ignored;
        if (!temporary_name(path_utf8(entries->path().filename()))) continue;
        // is_regular_file follows links, so links need their own test.
        if (!entries->is_regular_file(ignored) || entries->is_symlink(ignored)) continue;
        const auto written = entries->last_write_time(ignored);
        if (!ignored && now - written > STALE_TEMPORARY_AGE) fs::remove(entries->path(), ignored);
    }
}

// A name of the folder that no other writer uses; the file is created there.
std::FILE* create_temporary(const fs::path& folder, const std::string& name, fs::path* made) {
    // Seeded once per run. The random part keeps two players saving the same name apart, and a
    // failed creation is tried again under a new name, up to 16 times.
    static std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        char unique[24];
        std::snprintf(unique, sizeof unique, "%016llx", static_cast<unsigned long long>(random()));
        *made = folder / utf8_path("." + name + "." + unique + TEMPORARY_END);
        if (std::FILE* file = create_new_file_utf8(path_utf8(*made).c_str())) return file;
    }
    return nullptr;
}

// Bytes from 0x80 up are kept so that UTF-8 characters stay whole; "my game" becomes "my_game".
std::string folder_name(const std::string& stem) {
    std::string name;
    for (unsigned char c : stem) {
        const bool kept = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          c == '-' || c == '_' || c == '.';
        name += kept ? static_cast<char>(c) : '_';
    }
    if (name.size() > STEM_BYTES) {
        // Steps back while the first byte to be dropped continues a character. With a two-byte
        // character at bytes 63 and 64, cut falls to 63 and the character goes whole.
        size_t cut = STEM_BYTES;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    // Keeps the result from being empty, hidden or "..", any of which would misplace the game's
    // folder under the root.
    if (name.empty() || name[0] == '.') name = "_" + name;
    return name;
}

// Callers must first rule out an empty saves folder, because joining to it would give a path in
// the current folder.
fs::path in_folder(const std::string& name) {
    return utf8_path(saved_games_folder()) / utf8_path(name);
}

// Looking at single bytes is enough, since no byte of a multi-byte UTF-8 character equals an ASCII
// separator.
bool valid_plain_name(const char* name) {
    if (name == nullptr || name[0] == 0 || name[0] == '.') return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return std::strlen(name) <= SAVE_NAME_BYTES;
}

}  // namespace

void saved_games_set_folder(const char* folder) {
    place = SavesPlace{};
    place.folder = folder ? folder : "";
}

void saved_games_set_root(const char* root) {
    place = SavesPlace{};
    place.root = root ? root : "";
    place.per_game = true;
}

// Both remembered names are dropped first, so that one game's names are never offered for the
// next.
void saved_games_set_game(const char* game_path) {
    if (place.per_game) place.game = game_path ? saved_games_identity(game_path) : "";
    place.last_name.clear();
    place.stem.clear();
    if (game_path == nullptr) return;
    const std::string stem = path_utf8(utf8_path(game_path).stem());
    char plain[SAVE_NAME_BYTES + 1];
    // UTF-8 never decodes to more wide units than it has bytes, so this size suffices. A stem that
    // fails the check, such as "con", leaves place.stem empty.
    std::wstring wide(stem.size() + 1, L'\0');
    if (shell_utf8_to_wide(stem.c_str(), wide.data(), wide.size()) &&
        saved_game_name_from_player(wide.c_str(), plain, sizeof plain))
        place.stem = plain;
}

// Must follow the same rules as saved_games_folder. It hashes the given file anew and leaves place
// alone.
std::string saved_games_folder_for(const char* game_path) {
    if (!place.per_game) return place.folder.empty() ? "." : place.folder;
    const std::string identity = game_path ? saved_games_identity(game_path) : "";
    if (place.root.empty() || identity.empty()) return "";
    return path_utf8(utf8_path(place.root) / utf8_path(identity));
}

bool saved_game_exists(const char* plain_name) {
    if (!valid_plain_name(plain_name) || saved_games_folder().empty()) return false;
    std::error_code failure;
    return fs::is_regular_file(in_folder(plain_name), failure);
}

std::string saved_games_default_name(bool saving) {
    // For a restore the remembered save may have been deleted since, so it has to exist still; a
    // save can simply create it again.
    if (!place.last_name.empty() && (saving || saved_game_exists(place.last_name.c_str()))) return place.last_name;
    if (saving) return place.stem;
    std::string newest;
    fs::file_time_type newest_time{};
    for (const std::string& name : saved_games_names(LISTING_SCAN)) {
        std::error_code failure;
        const auto written = fs::last_write_time(in_folder(name), failure);
        // The empty test admits the first file whatever its time. On equal times the name that
        // sorts first stays.
        if (!failure && (newest.empty() || written > newest_time)) newest = name, newest_time = written;
    }
    return newest;
}

std::string saved_games_folder() {
    if (!place.per_game) return place.folder.empty() ? "." : place.folder;
    if (place.root.empty() || place.game.empty()) return "";
    return path_utf8(utf8_path(place.root) / utf8_path(place.game));
}

std::vector<std::string> saved_games_names(size_t limit) {
    std::vector<std::string> names;
    const std::string folder = saved_games_folder();
    if (folder.empty()) return names;
    std::error_code failure;
    fs::directory_iterator entries(utf8_path(folder), failure);
    // Counts entries of any kind, not just saves, which bounds the work in a crowded folder.
    for (size_t seen = 0; !failure && entries != fs::directory_iterator() && seen < LISTING_SCAN;
         entries.increment(failure), ++seen) {
        std::error_code ignored;
        const std::string name = path_utf8(entries->path().filename());
        if (valid_plain_name(name.c_str()) && entries->is_regular_file(ignored)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    // Cut after sorting, so the names kept are the first in byte order, where "Z" comes before
    // "a".
    if (names.size() > limit) names.resize(limit);
    return names;
}

std::string saved_games_identity(const char* game_path) {
    if (!game_path || !*game_path) return "";
    const std::string stem = folder_name(path_utf8(utf8_path(game_path).stem()));
    // 32 bits are enough to tell apart the games of one player.
    const FileHash contents = saved_games_hash_file(game_path, IDENTITY_HASH_BYTES);
    // A game read from a pipe cannot be read twice: its stem alone names it.
    if (!contents.opened) return stem;
    char digits[12];
    std::snprintf(digits, sizeof digits, "-%08x", contents.hash);
    return stem + digits;
}

// Starts from the FNV offset basis and multiplies by the FNV prime, wrapping at 32 bits. With a
// limit of 100000 and a file of 150000 bytes, the first chunk gives 65536 bytes and the second
// 34464, then the loop breaks.
FileHash saved_games_hash_file(const char* path, uint64_t limit) {
    FileHash result;
    std::FILE* file = open_regular_file_utf8(path);
    if (!file) return result;
    result.opened = true;
    result.hash = 2166136261u;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        // A file longer than the limit is hashed as far as the limit.
        const size_t taken = static_cast<size_t>(std::min<uint64_t>(got, limit - result.size));
        for (size_t k = 0; k < taken; ++k) result.hash = (result.hash ^ chunk[k]) * 16777619u;
        result.size += taken;
        if (taken < got) break;
    }
    // Breaking at the limit leaves got above zero, so whole is false. A file of exactly the limit
    // gets one more read, which returns 0, and counts as whole.
    result.whole = got == 0 && !std::ferror(file);
    std::fclose(file);
    return result;
}

std::string saved_games_user_root(const char* xdg_data_home, const char* home) {
    if (xdg_data_home && xdg_data_home[0] == '/') return path_utf8(utf8_path(xdg_data_home) / "ombrice" / "saves");
    if (home && home[0] != 0) return path_utf8(utf8_path(home) / ".local" / "share" / "ombrice" / "saves");
    return "";
}

SaveResult saved_games_write_file(const char* path, const uint8_t* data, size_t length) {
    const fs::path final_path = utf8_path(path);
    const fs::path folder = final_path.parent_path();
    if (!make_folder(folder)) return SAVE_OPEN_FAILED;
    remove_stale_temporaries(folder);
    fs::path partial_path;
    // Made in the target's own folder so that the rename stays within one file system.
    std::FILE* file = create_temporary(folder, path_utf8(final_path.filename()), &partial_path);
    if (file == nullptr) return SAVE_OPEN_FAILED;
    bool complete = length == 0 || std::fwrite(data, 1, length, file) == length;
    // The call stands left of && so that it runs even after a failed write; likewise fclose below,
    // which must release the file. Buffered bytes may fail to reach a full disk only at these
    // steps.
    complete = std::fflush(file) == 0 && complete;
    complete = std::fclose(file) == 0 && complete;
    // Each writer renames its own complete file: of two savers at once, one
    // save wins whole, and each is told the truth about its own.
    std::error_code failure;
    if (complete) fs::rename(partial_path, final_path, failure);
    if (!complete || failure) {
        fs::remove(partial_path, failure);
        return SAVE_WRITE_FAILED;
    }
    return SAVE_DONE;
}

bool saved_game_name_from_game(const char* name, char* out, size_t capacity) {
    char32_t points[SAVE_NAME_SCAN];
    size_t length = 0;
    while (length < SAVE_NAME_SCAN && name[length] != 0) {
        // Through unsigned char, because plain char may be signed: byte 0xE9 must become 233, not
        // a huge code point.
        points[length] = static_cast<unsigned char>(name[length]);
        ++length;
    }
    // No terminator among the first 260 bytes: the name is refused without reading further.
    if (length == SAVE_NAME_SCAN) {
        if (capacity > 0) out[0] = 0;
        return false;
    }
    return plain_name(points, length, out, capacity);
}

bool saved_game_name_from_player(const wchar_t* name, char* out, size_t capacity) {
    char32_t points[SAVE_NAME_SCAN];
    size_t length = 0;
    size_t index = 0;
    while (name[index] != 0) {
        // Counts code points, not wide units, and is tested before storing, so exactly 260 still
        // fit.
        if (length == SAVE_NAME_SCAN) {
            if (capacity > 0) out[0] = 0;
            return false;
        }
        points[length++] = shell_next_code_point(name, &index);
    }
    return plain_name(points, length, out, capacity);
}

SaveResult saved_game_write(const char* plain_name, const uint8_t* data, uint16_t length) {
    if (!valid_plain_name(plain_name)) return SAVE_BAD_NAME;
    if (saved_games_folder().empty()) return SAVE_OPEN_FAILED;
    const SaveResult result = saved_games_write_file(path_utf8(in_folder(plain_name)).c_str(), data, length);
    // Remembered only after success, so a failed save doesn't change the name offered next.
    if (result == SAVE_DONE) place.last_name = plain_name;
    return result;
}

SaveResult saved_game_read(const char* plain_name, uint8_t* data, uint16_t length) {
    if (!valid_plain_name(plain_name)) return SAVE_BAD_NAME;
    if (saved_games_folder().empty()) return SAVE_OPEN_FAILED;
    bool not_regular = false;
    std::FILE* file = open_regular_file_utf8(path_utf8(in_folder(plain_name)).c_str(), &not_regular);
    if (file == nullptr) return not_regular ? SAVE_NOT_A_FILE : SAVE_OPEN_FAILED;
    // As large as the biggest uint16_t length, so the read below needs no bounds check.
    static uint8_t block[65535];  // one restore at a time, on the game thread
    size_t got = length == 0 ? 0 : std::fread(block, 1, length, file);
    std::fclose(file);
    // Returns before the copy, so a short file changes neither the caller's memory nor the
    // remembered name.
    if (got < length) return SAVE_SHORT;
    if (length > 0) std::memcpy(data, block, length);
    place.last_name = plain_name;
    return SAVE_DONE;
}
