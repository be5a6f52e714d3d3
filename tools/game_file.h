#pragma once
// The .omb game file as the tools write and read it: the 42-byte header, then
// the memory image, text bank 1, text bank 2 and the dictionary.
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_header.h"
#include "game/image.h"

inline constexpr uint32_t NO_CHECKPOINT = 0xFFFFFFFF;  // odd, so the pc never reaches it


std::vector<uint8_t> game_file_build(const GameFileHeader& header, const std::vector<uint8_t>& code,
                                     const std::vector<uint8_t>& bank1, const std::vector<uint8_t>& bank2,
                                     const std::vector<uint8_t>& dictionary);

// A game file's sections inside the bytes it was read into.
struct GameFileView {
    GameFileHeader header;
    const uint8_t* code = nullptr;
    const uint8_t* text = nullptr;  // bank 1 followed directly by bank 2
    const uint8_t* dictionary = nullptr;
    uint32_t trailing_bytes = 0;    // after the dictionary, which the loader ignores
};

// Checks the magic, the header size and that the sections fit in the file.
bool game_file_parse(const uint8_t* bytes, size_t size, GameFileView& view, std::string& message);

// The memory size the loader gives a game: small games below version 4 are
// padded to 64 KiB.
uint32_t game_file_memory_size(uint8_t version, uint32_t code_size);
