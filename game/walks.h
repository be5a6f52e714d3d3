#pragma once
// Walks over 16-bit positions of game memory or of the dictionary that always
// end, whatever the bytes hold.
#include <cstdint>

// One byte at a 16-bit position of some space (memory, or the dictionary).
using GameByteReader = uint8_t (*)(uint16_t position);
// Whether a byte ends a run: the zero of a string, the bit-7 byte of a word.
using GameRunEnd = bool (*)(uint8_t byte);

uint8_t game_memory_reader(uint16_t position);

// The dictionary when the game has one, else memory at the same positions.
// Past the dictionary's end it reads the end mark 0x81, so every walk over the
// dictionary stops at its end.
uint8_t game_dictionary_byte(uint16_t position);

// Beside the walks, which call them through a pointer for every byte.
bool game_string_end(uint8_t byte);
bool game_word_end(uint8_t byte);

// Moves `position` just past the end of the `count`-th run from it. False, with
// `position` unchanged, when no run end can be reached anywhere in the space.
// Costs at most a few passes over the 64 KiB space, whatever `count` is.
bool game_skip_runs(GameByteReader read, GameRunEnd ends, uint16_t& position, uint32_t count);
