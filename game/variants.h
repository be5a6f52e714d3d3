#pragma once
// The four version-4 games that need numbers their files do not carry, told
// apart by a marker string in memory. The services and the authoring kit's
// checks read the same tables.
#include <cstdint>

// In the order they are compared at each offset; the index is the variant.
inline constexpr const char* GAME_MARKERS[4] = {"bank", "cstart", "ffirst", "griver"};
// The longest marker and its terminating zero: offsets this close to the end
// of memory are not searched.
inline constexpr uint32_t GAME_MARKER_SPAN = 7;
// Offsets are 16-bit, so only the first 64 KiB are searched.
inline constexpr uint32_t GAME_MARKER_SEARCH_LIMIT = 0x10000;
// Where the search for a marker ends in a game of `memory_size` bytes.
inline constexpr uint32_t game_marker_search_end(uint32_t memory_size) {
    const uint32_t end = memory_size > GAME_MARKER_SPAN ? memory_size - GAME_MARKER_SPAN : 0;
    return end < GAME_MARKER_SEARCH_LIMIT ? end : GAME_MARKER_SEARCH_LIMIT;
}

// Command codes of service 223 by variant. Columns 0 and 1 ask for hints;
// columns 2 and 3 are functions this system does not offer.
inline constexpr uint16_t GAME_COMMAND_CODES[4][4] = {
    {2484, 115, 2496, 2502},
    {310, 96, 322, 328},
    {2480, 108, 2492, 2498},
    {2422, 108, 2434, 2440},
};
inline constexpr int GAME_HINT_COLUMNS = 2;
