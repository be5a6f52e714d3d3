#pragma once
// The game thread: it waits for a game, loads it and steps the machine, and
// stops the running game between two instructions when the player opens
// another. shell_request_game is the UI thread's side of that hand-over.
#include <cstddef>
#include <cstdint>

inline constexpr size_t GAME_PATH_CHARS = 260;  // terminator included

// The files of the game to load next. Written by the UI thread in
// shell_request_game and read by the game thread when it loads, both under a
// lock of their own, so a second request never tears a load in progress.
struct GameFileNames {
    wchar_t game_path[GAME_PATH_CHARS];
    wchar_t picture_path[GAME_PATH_CHARS];  // empty when it does not fit
    wchar_t hint_path[GAME_PATH_CHARS];     // empty when it does not fit
};

// The thread's loop; runs until shell_stop_game_thread.
void shell_game_thread();

// Starts the game thread, which waits for a game at once; false when it cannot be created.
bool shell_start_game_thread();

// Stops a running game, ends the thread and waits for it. Called at shutdown
// on the UI thread, before the console's buffers are freed.
void shell_stop_game_thread();

// Hands a game file over to the game thread: the picture and hint paths are
// the path with the extension of its file name replaced by ".gfx" and ".hnt"
// (added when the name has none). A running game is stopped and a pending line
// read gives up. Returns 1 when handed over, 0 when the path is empty or longer
// than GAME_PATH_CHARS - 1 characters.
uint8_t shell_request_game(const wchar_t* path);

// `game_path` with the extension of its file name (from the last "." after the
// last "/" or "\") replaced by `extension`; false when the result does not fit.
bool shell_derive_path(const wchar_t* game_path, const wchar_t* extension, wchar_t* out, size_t capacity);

// A copy of the names as last handed over (for the front-ends' titles and the tests).
GameFileNames shell_game_files();
