/*
 * Turns the names that a game or a player gives into plain file names, and writes and reads the
 * saves under those names in one folder. Both kinds of name are widened to code points and pass
 * through the same checks, which cut off any folder part and produce UTF-8. Writing and reading
 * check again that the name cannot lead out of the folder. The folder is shared state, to be set
 * before the first save or restore; until then the current directory serves. A failed write leaves
 * the older save in place, and a short read leaves the caller's data untouched.
 */
#include "shell/saved_games.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/file_open.h"
#include "shell/wide_text.h"

namespace {

std::string saves_folder;

// The colon counts too, so "C:game" is cut down to "game".
bool separator(char32_t c) { return c == U'/' || c == U'\\' || c == U':'; }

// Control characters, those Windows forbids in file names, and the Unicode replacement character.
// Separators are not listed, since plain_name has already cut the name after the last one.
bool refused_character(char32_t c) {
    if (c < 32 || (c >= 127 && c <= 159)) return true;
    return c == U'<' || c == U'>' || c == U'"' || c == U'|' || c == U'?' || c == U'*' || c == 0xFFFD;
}

char ascii_upper(char32_t c) { return static_cast<char>(c >= U'a' && c <= U'z' ? c - 32 : c); }

// Names that Windows opens as devices whatever folder they are in, with any extension.
bool device_name(const char32_t* name, size_t length) {
    // Only the part before the first dot decides: "con.sav" has a base of 3 and is refused, while
    // "COM10" has 5 and passes.
    size_t base = 0;
    while (base < length && name[base] != U'.') ++base;
    std::string upper;
    for (size_t k = 0; k < base && k < 5; ++k) upper += ascii_upper(name[k]);
    if (base == 3) return upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL";
    if (base == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0)) return upper[3] >= '1' && upper[3] <= '9';
    return false;
}

// Code points of the name, without its folder part, checked and encoded as UTF-8.
bool plain_name(const char32_t* name, size_t length, char* out, size_t capacity) {
    if (capacity > 0) out[0] = 0;
    size_t start = 0;
    // The last separator wins: "a/b.sav" leaves "b.sav", and "a/" leaves nothing and is refused
    // below.
    for (size_t k = 0; k < length; ++k)
        if (separator(name[k])) start = k + 1;
    name += start;
    length -= start;
    if (length == 0 || name[0] == U'.') return false;
    // Windows drops dots and spaces at the end, so the file would get a different name from the
    // one asked for.
    if (name[length - 1] == U'.' || name[length - 1] == U' ') return false;
    if (device_name(name, length)) return false;
    size_t used = 0;
    // The limit counts UTF-8 bytes, not characters, with one more for the closing zero.
    size_t limit = capacity < SAVE_NAME_BYTES + 1 ? capacity : SAVE_NAME_BYTES + 1;
    for (size_t k = 0; k < length; ++k) {
        if (refused_character(name[k]) || !shell_put_utf8(name[k], out, limit, &used)) {
            if (capacity > 0) out[0] = 0;
            return false;
        }
    }
    return true;
}

std::filesystem::path folder_path() {
    if (saves_folder.empty()) return std::filesystem::path(".");
    // As char8_t the bytes are read as UTF-8; plain char would be taken in the system's code page
    // on Windows.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(saves_folder.c_str())));
}

std::filesystem::path in_folder(const std::string& name) {
    return folder_path() / std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(name.c_str())));
}

std::FILE* open_path(const std::filesystem::path& path, const char* mode) {
    std::u8string text = path.u8string();
    return open_file_utf8(reinterpret_cast<const char*>(text.c_str()), mode);
}

bool valid_plain_name(const char* name) {
    if (name == nullptr || name[0] == 0 || name[0] == '.') return false;
    for (const char* p = name; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':') return false;
    return std::strlen(name) <= SAVE_NAME_BYTES;
}

}  // namespace

void saved_games_set_folder(const char* folder) { saves_folder = folder ? folder : ""; }

// Each byte becomes the code point of the same number: 0xE9 turns into U+00E9, two bytes in UTF-8.
// A name with no zero within SAVE_NAME_SCAN bytes is refused without reading further.
bool saved_game_name_from_game(const char* name, char* out, size_t capacity) {
    char32_t points[SAVE_NAME_SCAN];
    size_t length = 0;
    while (length < SAVE_NAME_SCAN && name[length] != 0) {
        points[length] = static_cast<unsigned char>(name[length]);
        ++length;
    }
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
        if (length == SAVE_NAME_SCAN) {
            if (capacity > 0) out[0] = 0;
            return false;
        }
        // Moves index past all the units it used, so length counts code points while index counts
        // wide characters.
        points[length++] = shell_next_code_point(name, &index);
    }
    return plain_name(points, length, out, capacity);
}

SaveResult saved_game_write(const char* plain_name, const uint8_t* data, uint16_t length) {
    if (!valid_plain_name(plain_name)) return SAVE_BAD_NAME;
    std::error_code failure;
    // A failure here is not reported by itself: without the folder, opening the partial file fails
    // next.
    std::filesystem::create_directories(folder_path(), failure);
    // The new save is written beside the old one under a name no save can have
    // (saves never start with a dot), and takes its place only when complete.
    const std::filesystem::path final_path = in_folder(plain_name);
    const std::filesystem::path partial_path = in_folder(std::string(".") + plain_name + ".partial");
    std::FILE* file = open_path(partial_path, "wb");
    if (file == nullptr) return SAVE_OPEN_FAILED;
    bool complete = length == 0 || std::fwrite(data, 1, length, file) == length;
    // The call stands before "&& complete" so that it runs even after a failed write; the other
    // way round, fclose could be skipped and the file left open.
    complete = std::fflush(file) == 0 && complete;
    complete = std::fclose(file) == 0 && complete;
    // A successful rename clears failure, so an error left from creating the folder does not count
    // against the save.
    if (complete) std::filesystem::rename(partial_path, final_path, failure);
    if (!complete || failure) {
        std::filesystem::remove(partial_path, failure);
        return SAVE_WRITE_FAILED;
    }
    return SAVE_DONE;
}

SaveResult saved_game_read(const char* plain_name, uint8_t* data, uint16_t length) {
    if (!valid_plain_name(plain_name)) return SAVE_BAD_NAME;
    std::FILE* file = open_path(in_folder(plain_name), "rb");
    if (file == nullptr) return SAVE_OPEN_FAILED;
    // As large as the largest uint16_t, so every length fits.
    static uint8_t block[65535];  // one restore at a time, on the game thread
    size_t got = length == 0 ? 0 : std::fread(block, 1, length, file);
    std::fclose(file);
    // A longer file is accepted, and only its first length bytes are used.
    if (got < length) return SAVE_SHORT;
    if (length > 0) std::memcpy(data, block, length);
    return SAVE_DONE;
}
