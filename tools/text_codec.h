#pragma once
// Compressed game text: a decode tree of at most 128 nodes built from the
// characters the strings use, the strings as bit streams read least
// significant bit first, and the two text banks with their offset table.
//
// Layout written by text_pack: bank 1 holds strings 0, 1, ... for as long as
// each starts at an offset a 16-bit word can hold; the rest go to bank 2.
// The decode table comes last, at the end of bank 2, so it never straddles
// bank 1's 65280-byte block boundary.
#include <cstdint>
#include <string>
#include <vector>

#include "game/text.h"

inline constexpr uint32_t STRING_OFFSET_LIMIT = 0xFFFF;  // highest start offset within a bank
inline constexpr uint32_t STRING_COUNT_LIMIT = 0x10000;  // string numbers are 16-bit

struct PackedText {
    std::vector<uint8_t> bank1;
    std::vector<uint8_t> bank2;  // bank-2 strings, then the decode table
    uint32_t decode_table_offset = 0;  // text position
    uint16_t first_bank2_string = 0;   // 0: every string is in bank 1
    std::vector<uint32_t> positions;   // text position of each string
};

// Compresses `texts` (each without its terminating 0; bytes 1 to 0x7F).
bool text_pack(const std::vector<std::vector<uint8_t>>& texts, PackedText& packed, std::string& message);

// Both banks in one run of bytes, as they lie in a game file.
struct TextView {
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;  // string1_size + string2_size
    uint32_t string1_size = 0;
    uint32_t decode_table_offset = 0;
};

// Bytes of the decode table that exist, or 0 when fewer than its fixed 258.
uint32_t text_table_bytes(const TextView& text);

// The number of strings, which the file does not record: known only when the
// decode table is the last thing in the text, as text_pack places it.
bool text_string_count(const TextView& text, uint32_t& count);

// Decodes string n up to its terminating 0, as the interpreter does. Every
// read stays inside the text; a walk that leaves it fails with a message.
bool text_decode_string(const TextView& text, uint32_t n, std::vector<uint8_t>& out, std::string& message);
