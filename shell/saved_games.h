#pragma once
// Saved games: the raw bytes of a block of game memory in a file of the saves
// folder. The name comes from the game (or from the player), so it is outside
// input: only a plain file name is kept, and a save replaces the old file only
// once every byte is written. A restore reads the whole block before it
// changes game memory.
#include <cstddef>
#include <cstdint>

enum SaveResult : uint8_t {
    SAVE_DONE,
    SAVE_BAD_NAME,      // nothing usable as a file name
    SAVE_OPEN_FAILED,   // the file (or the folder) could not be created or opened
    SAVE_WRITE_FAILED,  // not every byte reached the file; the old save is untouched
    SAVE_SHORT,         // restore: the file holds fewer bytes than the block
};

// Longest plain name kept, in bytes of UTF-8.
inline constexpr size_t SAVE_NAME_BYTES = 200;
// A name from game memory is looked for at most this far for its terminator.
inline constexpr size_t SAVE_NAME_SCAN = 260;

// The folder saves go to (UTF-8); created on the first save. Empty: the current folder.
void saved_games_set_folder(const char* folder);

// The plain file name for a name built by the game: 8-bit text, each byte a
// Latin-1 character. Whatever comes before the last "/", "\" or ":" is dropped.
// Refused (false): an empty name, one starting with ".", control characters,
// characters that some file systems refuse (< > " | ? *), a trailing space or
// dot, device names (CON, NUL, COM1...), and names longer than SAVE_NAME_BYTES.
bool saved_game_name_from_game(const char* name, char* out, size_t capacity);

// The same for a name the player typed (wide text).
bool saved_game_name_from_player(const wchar_t* name, char* out, size_t capacity);

// Writes `length` bytes under a plain name (as the two functions above give).
SaveResult saved_game_write(const char* plain_name, const uint8_t* data, uint16_t length);

// Reads `length` bytes saved under a plain name into `data`; game memory is
// changed only when the file holds the whole block (bytes beyond it are ignored).
SaveResult saved_game_read(const char* plain_name, uint8_t* data, uint16_t length);
