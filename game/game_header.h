#pragma once
// The 42-byte header of a game file, as the loader and the authoring kit read
// it and as the kit writes it: where each field lies, in one place.
#include <cstdint>

#include "game/image.h"
#include "vm/byte_order.h"

inline constexpr char GAME_MAGIC[4] = {'O', 'm', 'G', 'a'};  // at offset 0

// Offsets of the fields, each a big-endian 32-bit number but the version byte.
inline constexpr uint32_t GAME_HEADER_SIZE_AT = 8;  // holds the header's size, 42
inline constexpr uint32_t GAME_VERSION_AT = 13;
inline constexpr uint32_t GAME_CODE_SIZE_AT = 14;
inline constexpr uint32_t GAME_STRING1_SIZE_AT = 18;
inline constexpr uint32_t GAME_STRING2_SIZE_AT = 22;
inline constexpr uint32_t GAME_DICTIONARY_SIZE_AT = 26;
inline constexpr uint32_t GAME_DECODE_TABLE_AT = 30;
inline constexpr uint32_t GAME_UNDO_SIZE_AT = 34;
inline constexpr uint32_t GAME_UNDO_CHECKPOINT_AT = 38;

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
    h.version = bytes[GAME_VERSION_AT];
    h.code_size = read_be32(bytes + GAME_CODE_SIZE_AT);
    h.string1_size = read_be32(bytes + GAME_STRING1_SIZE_AT);
    h.string2_size = read_be32(bytes + GAME_STRING2_SIZE_AT);
    h.dictionary_size = read_be32(bytes + GAME_DICTIONARY_SIZE_AT);
    h.decode_table_offset = read_be32(bytes + GAME_DECODE_TABLE_AT);
    h.undo_size = read_be32(bytes + GAME_UNDO_SIZE_AT);
    h.undo_checkpoint_pc = read_be32(bytes + GAME_UNDO_CHECKPOINT_AT);
    return h;
}

// The whole header, magic and size included, into the GAME_HEADER_SIZE bytes
// at `bytes`, the unused ones zero.
inline void game_header_write(const GameFileHeader& h, uint8_t* bytes) {
    for (uint32_t i = 0; i < GAME_HEADER_SIZE; ++i) bytes[i] = 0;
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(GAME_MAGIC[i]);
    write_be32(bytes + GAME_HEADER_SIZE_AT, GAME_HEADER_SIZE);
    bytes[GAME_VERSION_AT] = h.version;
    write_be32(bytes + GAME_CODE_SIZE_AT, h.code_size);
    write_be32(bytes + GAME_STRING1_SIZE_AT, h.string1_size);
    write_be32(bytes + GAME_STRING2_SIZE_AT, h.string2_size);
    write_be32(bytes + GAME_DICTIONARY_SIZE_AT, h.dictionary_size);
    write_be32(bytes + GAME_DECODE_TABLE_AT, h.decode_table_offset);
    write_be32(bytes + GAME_UNDO_SIZE_AT, h.undo_size);
    write_be32(bytes + GAME_UNDO_CHECKPOINT_AT, h.undo_checkpoint_pc);
}

// Older games get at least 64 KiB so that their addresses can wrap.
inline uint32_t game_memory_size(uint8_t version, uint32_t code_size) {
    return version < 4 && code_size < 0x10000 ? 0x10000 : code_size;
}
