#pragma once
// The browser player's autosave: at every turn's checkpoint the state of the
// undo snapshot (registers, flags and the game's changeable memory), the
// picture shown and the text on screen go to one file in the browser's
// storage, so that a reloaded page can offer to go on where the player left off.
//
// The file is the player's own, but storage can be cleared or corrupted:
// everything read back is checked against its bounds and against the game
// that is loaded before any of it is used.
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr const char* AUTOSAVE_PATH = "/data/resume/autosave";
inline constexpr size_t AUTOSAVE_TEXT_LINES = 40;    // lines of text kept to show again
inline constexpr uint32_t AUTOSAVE_LINE_LIMIT = 1024;  // characters of one kept line

struct AutosaveRecord {
    uint32_t game_size = 0;
    uint32_t game_hash = 0;     // FNV-1a of the game file's bytes
    std::vector<char> game_path;  // UTF-8, zero-terminated
    uint32_t pc = 0;
    uint32_t instruction_count = 0;
    uint8_t data_regs[8][4] = {};
    uint8_t address_regs[8][4] = {};
    uint8_t flags[4] = {};  // C, V, Z, N
    std::vector<uint8_t> memory;  // the first undo_size bytes of game memory
    uint8_t picture_mode = 0;
    uint32_t picture_number = 0;
    std::vector<uint32_t> status;               // the status row
    std::vector<std::vector<uint32_t>> lines;   // the newest committed lines, oldest first
    std::vector<uint32_t> partial;              // the line being assembled
};

// The file's bytes for a record, and a record from bytes; false for anything
// malformed (wrong magic, a length past the end, more than the limits).
std::vector<uint8_t> web_autosave_encode(const AutosaveRecord& record);
bool web_autosave_decode(const uint8_t* bytes, size_t size, AutosaveRecord* record);

// FNV-1a over `size` bytes: ties an autosave to the game file it was made with.
uint32_t web_autosave_hash(const uint8_t* bytes, size_t size);

// After a step that took the undo snapshot: writes the autosave of that turn.
// `flags` are the machine's flags as they were at the checkpoint.
void web_autosave_turn(const uint8_t flags[4]);

// After every load: remembers the game's identity, and when a resume was asked
// for this game, puts its saved state back. False when a requested resume did not fit.
bool web_autosave_game_loaded(const char* game_path, bool loaded);

// The game path of a usable autosave (the file is sound and its game is still
// stored), or false.
bool web_autosave_game_path(char* out, size_t capacity);

// The next load of that game goes on from the autosave.
void web_autosave_request_resume();
