#pragma once
// The game's picture file: opening it beside the game and releasing it.
#include <cstdint>

// Opens the picture file for a game of the given version; true when pictures
// are available. A null path means the game has none.
bool pic_open_file(const char* path, uint8_t game_version);

// Whether a picture file is in use (its work buffer exists).
bool pic_available();

// Frees everything the picture file holds and resets the animation player.
void pic_release();

// Lets the game's loader open and release the picture file (game/companion_hooks.h);
// called once at start-up, before the first game loads.
void pic_attach_to_game();
