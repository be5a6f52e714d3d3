#pragma once
// Saved games: the raw bytes of a block of game memory in a file of the saves
// folder. The name comes from the game (or from the player), so it is outside
// input: only a plain file name is kept, and a save replaces the old file only
// once every byte is written. A restore reads the whole block before it
// changes game memory.
//
// Unless the player names a folder, each game saves into a folder of its own
// under the user's data folder, so that a game can neither touch the files of
// the folder the player started from nor another game's saves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/host.h"

enum SaveResult : uint8_t {
    SAVE_DONE,
    SAVE_BAD_NAME,      // nothing usable as a file name
    SAVE_OPEN_FAILED,   // the file (or the folder) could not be created or opened
    SAVE_WRITE_FAILED,  // not every byte reached the file; the old save is untouched
    SAVE_SHORT,         // restore: the file holds fewer bytes than the block
    SAVE_NOT_A_FILE,    // restore: the name is a folder, a FIFO or a device, left unopened
    SAVE_CANCELLED = HOST_SAVE_CANCELLED,  // the player cancelled the name question; games see it in D7.b
};

// Longest plain name kept, in bytes of UTF-8.
inline constexpr size_t SAVE_NAME_BYTES = 200;
// A name from game memory is looked for at most this far for its terminator.
inline constexpr size_t SAVE_NAME_SCAN = 260;

// The folder saves go to (UTF-8), whatever game is played; created on the
// first save. Empty: the current folder.
void saved_games_set_folder(const char* folder);

// Saves go to a folder per game under `root` (UTF-8), named by
// saved_games_identity once saved_games_set_game has been told the game. An
// empty root (no home folder) refuses every save.
void saved_games_set_root(const char* root);

// The game now played; with a root set, its saves folder follows it.
void saved_games_set_game(const char* game_path);

// A readable name that tells games apart: the game file's stem (characters
// unfit for a folder name become "_") and 8 hex digits of a hash of its bytes,
// as in "wendle-1a2b3c4d". Empty when the file cannot be read.
std::string saved_games_identity(const char* game_path);

// The 32-bit FNV-1a hash of a file's bytes, read in pieces, which names a
// game's saves folder and ties an automatic save to the game it was made with.
struct FileHash {
    bool opened = false;  // a regular file that could be opened
    bool whole = false;   // every byte was read: the file is at most the limit
    uint64_t size = 0;    // bytes read
    uint32_t hash = 0;
};
FileHash saved_games_hash_file(const char* path, uint64_t limit);

// The user's saves root on systems with XDG folders: $XDG_DATA_HOME/ombrice/saves,
// else HOME/.local/share/ombrice/saves; empty with neither (a relative XDG
// folder is ignored, as the XDG rules say).
std::string saved_games_user_root(const char* xdg_data_home, const char* home);

// The folder saves go to now (UTF-8); empty when saves are refused.
std::string saved_games_folder();

// The folder the game at `game_path` saves to, without making it the game
// played (for a look at its saves before it is loaded); empty when refused.
std::string saved_games_folder_for(const char* game_path);

// Whether a save of that plain name is in the saves folder (a regular file).
bool saved_game_exists(const char* plain_name);

// The name a save box offers: the name last saved or restored for this game,
// else, for a save, the game file's stem ("wendle"), for a restore the newest
// save. Empty when there is nothing to offer.
std::string saved_games_default_name(bool saving);

// The names of the saves in that folder, sorted, at most `limit` of them:
// regular files with a name a save can have (temporaries are left out).
std::vector<std::string> saved_games_names(size_t limit);

// Puts `length` bytes at `path` safely: written to a fresh temporary file of
// the same folder (created exclusively, never through a link) and renamed over
// the old file once complete, so that readers see the old file or the new one,
// never a part. Temporaries that a killed player left in the folder go first.
// The folder is made (owner only) when missing. Done, open or write failed.
SaveResult saved_games_write_file(const char* path, const uint8_t* data, size_t length);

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
