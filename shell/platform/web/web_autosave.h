#pragma once
// The browser player's autosave (the record and its checks are shell/autosave.h):
// written at every turn's checkpoint to one file in the browser's storage, so
// that a reloaded page can offer to go on where the player left off.
#include <cstddef>

#include "shell/autosave.h"

inline constexpr const char* AUTOSAVE_PATH = "/data/resume/autosave";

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
