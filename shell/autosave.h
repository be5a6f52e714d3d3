#pragma once
// The automatic save of the game in progress: at a turn's checkpoint the state
// of the undo snapshot (registers, flags and the game's changeable memory),
// what the game set up outside its memory (the system pointers of service 253,
// the output filter's state), the picture shown and the text on screen, so
// that the next start of the same game can offer to go on where the player
// left off. A resumed game never runs its start-up again, so whatever it set
// up there must come back from the file.
//
// The file is the player's own, but it can be damaged or left from another
// game: everything read back is checked against its bounds and against the
// game file before any of it is used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/text.h"

inline constexpr size_t AUTOSAVE_TEXT_LINES = 40;      // paragraphs of text kept to show again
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
    uint32_t game_hash = 0;       // FNV-1a of the game file's bytes
    std::vector<char> game_path;  // UTF-8, zero-terminated
    uint32_t pc = 0;
    uint32_t instruction_count = 0;
    uint8_t data_regs[8][4] = {};
    uint8_t address_regs[8][4] = {};
    AutosaveRunState run;
    std::vector<uint8_t> memory;  // the first undo_size bytes of game memory
    uint8_t picture_mode = 0;
    uint32_t picture_number = 0;
    std::vector<uint32_t> status;              // the status row
    std::vector<std::vector<uint32_t>> lines;  // the newest finished paragraphs, oldest first
    std::vector<uint32_t> partial;             // the line being assembled
};

// The game file an autosave belongs to: its path, size and hash.
struct AutosaveGame {
    bool known = false;
    uint32_t size = 0;
    uint32_t hash = 0;
    std::string path;
};

// The file's bytes for a record, and a record from bytes; false for anything
// malformed (wrong magic, a length past the end, more than the limits).
std::vector<uint8_t> autosave_encode(const AutosaveRecord& record);
bool autosave_decode(const uint8_t* bytes, size_t size, AutosaveRecord* record);

// Reads the game file at `game_path` for its size and hash; false when it
// cannot be read or is larger than any game.
bool autosave_identify(const char* game_path, AutosaveGame* game);

// Before the step at the checkpoint: what the autosave of that turn keeps
// besides the snapshot.
AutosaveRunState autosave_capture();

// After a step that took the undo snapshot: the record of that turn, with the
// picture shown and the console's text; false when there is no snapshot.
bool autosave_take(const AutosaveGame& game, const AutosaveRunState& before, uint8_t picture_mode,
                   uint32_t picture_number, AutosaveRecord* record);

// Puts a record back into the loaded game, its text into the console and its
// picture on screen; false (and nothing changed) when it does not fit the game.
bool autosave_apply(const AutosaveGame& game, const AutosaveRecord& record);

// The record's file, written as a save is (never half-written), and read back.
bool autosave_write(const char* path, const AutosaveRecord& record);
bool autosave_read(const char* path, AutosaveRecord* record);
void autosave_remove(const char* path);

// Whether the record was made with the game file at `game_path` as it is now.
bool autosave_matches(const AutosaveRecord& record, const char* game_path);

// Where a native player keeps the autosave of the game at `game_path`: a file
// of the game's own saves folder, whose name no save can have. Empty when
// saves are refused.
std::string autosave_path_for(const char* game_path);
// The same for the game now played, once saved_games_set_game has been told it.
std::string autosave_path();

// Whether the autosave of that game is sound and was made with the game file
// as it is now, so that resuming it can be offered.
bool autosave_offered(const char* game_path);
