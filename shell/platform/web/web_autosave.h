#pragma once
// The browser player's autosave: at every turn's checkpoint the state of the
// undo snapshot (registers, flags and the game's changeable memory), what the
// game set up outside its memory (the system pointers of service 253, the
// output filter's state), the picture shown and the text on screen go to one
// file in the browser's storage, so that a reloaded page can offer to go on
// where the player left off. A resumed game never runs its start-up again, so
// whatever it set up there must come back from the file.
//
// The file is the player's own, but storage can be cleared or corrupted:
// everything read back is checked against its bounds and against the game
// that is loaded before any of it is used.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/text.h"

inline constexpr const char* AUTOSAVE_PATH = "/data/resume/autosave";
inline constexpr size_t AUTOSAVE_TEXT_LINES = 40;    // paragraphs of text kept to show again
inline constexpr uint32_t AUTOSAVE_LINE_LIMIT = 1024;  // characters of one kept paragraph

// The service fields and line-F targets that service 253 sets.
struct AutosavePointers {
    uint16_t property_table_base = 0;
    uint16_t property_alias_table = 0;
    uint16_t property_direct_limit = 0;
    uint16_t line_f_call_address = 0;
    uint16_t line_f_table_base = 0;
    uint16_t line_f_direct_limit = 0;
};

// What the machine held at the checkpoint and the snapshot does not keep.
struct AutosaveRunState {
    uint8_t flags[4] = {};  // C, V, Z, N
    AutosavePointers pointers;
    OutputFilter filter = {};
};

struct AutosaveRecord {
    uint32_t game_size = 0;
    uint32_t game_hash = 0;     // FNV-1a of the game file's bytes
    std::vector<char> game_path;  // UTF-8, zero-terminated
    uint32_t pc = 0;
    uint32_t instruction_count = 0;
    uint8_t data_regs[8][4] = {};
    uint8_t address_regs[8][4] = {};
    AutosaveRunState run;
    std::vector<uint8_t> memory;  // the first undo_size bytes of game memory
    uint8_t picture_mode = 0;
    uint32_t picture_number = 0;
    std::vector<uint32_t> status;               // the status row
    std::vector<std::vector<uint32_t>> lines;   // the newest finished paragraphs, oldest first
    std::vector<uint32_t> partial;              // the line being assembled
};

// The file's bytes for a record, and a record from bytes; false for anything
// malformed (wrong magic, a length past the end, more than the limits).
std::vector<uint8_t> web_autosave_encode(const AutosaveRecord& record);
bool web_autosave_decode(const uint8_t* bytes, size_t size, AutosaveRecord* record);

// FNV-1a over `size` bytes: ties an autosave to the game file it was made with.
uint32_t web_autosave_hash(const uint8_t* bytes, size_t size);

// Before the step at the checkpoint: what the autosave of that turn keeps
// besides the snapshot.
AutosaveRunState web_autosave_capture();

// After a step that took the undo snapshot: writes the autosave of that turn.
void web_autosave_turn(const AutosaveRunState& before);

// After every load: remembers the game's identity, and when a resume was asked
// for this game, puts its saved state back. False when a requested resume did not fit.
bool web_autosave_game_loaded(const char* game_path, bool loaded);

// The game path of a usable autosave (the file is sound and its game is still
// stored), or false.
bool web_autosave_game_path(char* out, size_t capacity);

// The next load of that game goes on from the autosave.
void web_autosave_request_resume();
