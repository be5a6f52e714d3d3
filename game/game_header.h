#pragma once
// The 42-byte header of a game file, as the loader and the authoring kit read it.
#include <cstdint>

#include "vm/byte_order.h"

struct GameFileHeader {
    uint8_t version = 0;
    uint32_t code_size = 0;
    uint32_t string1_size = 0;
    uint32_t string2_size = 0;
    uint32_t dictionary_size = 0;
    uint32_t decode_table_offset = 0;
    uint32_t undo_size = 0;  // as stored: 0 means 8 to the loader
    uint32_t undo_checkpoint_pc = 0;
};

// The fields of a header whose magic and size the caller has checked.
inline GameFileHeader game_header_read(const uint8_t* bytes) {
    GameFileHeader h;
    h.version = bytes[13];
    h.code_size = read_be32(bytes + 14);
    h.string1_size = read_be32(bytes + 18);
    h.string2_size = read_be32(bytes + 22);
    h.dictionary_size = read_be32(bytes + 26);
    h.decode_table_offset = read_be32(bytes + 30);
    h.undo_size = read_be32(bytes + 34);
    h.undo_checkpoint_pc = read_be32(bytes + 38);
    return h;
}

// Older games get at least 64 KiB so that their addresses can wrap.
inline uint32_t game_memory_size(uint8_t version, uint32_t code_size) {
    return version < 4 && code_size < 0x10000 ? 0x10000 : code_size;
}
