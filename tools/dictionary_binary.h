#pragma once
// The dictionary in its game-file form and back.
//
// Section bytes: the entries of section 0, 1, ... each with bit 7 set on its
// last character, 0x82 between two sections, 0x81 at the end. Right after
// the 0x81 comes the synonym table: one big-endian word per entry of section
// 11, section | entry << 5, at the position the game passes in A5.w. The
// adjective lists (one zero-terminated string of code + 3 bytes per entry of
// section 6) live in game memory: the include file gives the game a macro
// that assembles them where it wants them.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/dictionary_source.h"

struct CompiledDictionary {
    std::vector<uint8_t> bytes;           // the dictionary section
    uint16_t synonym_table = 0;           // position of the synonym table in `bytes`
    std::vector<uint8_t> adjective_lists; // the bytes for game memory
    std::vector<std::vector<uint16_t>> entry_positions;  // [section][entry]
};

bool dictionary_compile(const DictionarySource& dictionary, CompiledDictionary& compiled, std::string& message);

// Reads a dictionary section back. Problems that still leave something to
// show (no end mark, a short synonym table) are added to `notes`.
void dictionary_read(const uint8_t* bytes, uint32_t size, DictionarySource& dictionary,
                     std::vector<std::string>& notes);

// Reads the adjective lists of section 6 from game memory at `address`.
void dictionary_read_adjectives(const uint8_t* memory, uint32_t memory_size, uint32_t address,
                                DictionarySource& dictionary, std::vector<std::string>& notes);
