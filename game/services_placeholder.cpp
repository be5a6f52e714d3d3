/*
 * Satisfies the linker with zeroed game state and entry points that ignore their arguments and do
 * nothing beyond returning zero, false or failure.
 */
#include "game/image.h"
#include "game/services.h"

// Placeholders until the game services land.
GameImage game;
uint16_t game_variant;
void game_service_trap() {}
void game_undo_snapshot() {}
bool game_undo() { return false; }
void game_output_char(uint8_t) {}
void game_random_seed(uint32_t) {}
uint32_t game_random() { return 0; }
uint16_t game_detect_variant() { return 0; }
void game_reset_core() {}
// Fails for any arguments, since no image is filled in; success would let a caller run an empty
// game.
uint8_t game_load(const char*, const char*, const char*) { return LOAD_FAILED; }
void game_unload() {}
uint8_t game_string_byte(uint32_t) { return 0; }
