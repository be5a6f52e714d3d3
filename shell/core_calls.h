#pragma once
// The game thread's calls into the core. The players link core_calls.cpp
// (library ombrice_shell_core), which hands them to the loader and the machine;
// the shell's tests link a scripted stand-in game instead, so the thread can
// be driven through every hand-over without a game file.
#include <cstdint>

// Loads a game from UTF-8 paths (picture and hint paths may be null);
// 0 on failure, as game_load gives it.
uint8_t shell_core_load(const char* game_path, const char* picture_path, const char* hint_path);
void shell_core_unload();
// Whether the next load of a game goes on from that game's autosave (when it
// fits the game file) or starts afresh; set on the UI thread before the game
// is handed over. The autosave is written at every turn's checkpoint.
void shell_core_set_resume(bool resume);
// Up to `budget` instructions, with the service traps and host operations
// they call; ends early after a service trap or when the game stops. Returns
// 0 once stopped.
uint8_t shell_core_run(uint32_t budget);
void shell_core_stop();
uint8_t shell_core_is_running();
