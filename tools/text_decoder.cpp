// Reads compressed strings back, the way the interpreter walks the tree, but
// with every read checked against the text's size.
#include "tools/text_codec.h"
#include "vm/byte_order.h"

namespace {

// 256 branch bytes and the two-byte bank-2 word: 258 bytes, present even when there is only one
// string.
constexpr uint32_t TABLE_FIXED_BYTES = DECODE_TABLE_STRINGS + 2;

bool table_word(const TextView& text, uint32_t table_offset, uint16_t& word) {
    // Added in 64 bits, so that a huge offset from the file cannot wrap round and pass the check
    // below.
    uint64_t at = uint64_t{text.decode_table_offset} + table_offset;
    if (at + 2 > text.size) return false;
    word = read_be16(text.bytes + at);
    return true;
}

}  // namespace

uint32_t text_table_bytes(const TextView& text) {
    // The first comparison must come first: it keeps the unsigned subtraction from wrapping.
    if (text.decode_table_offset > text.size || text.size - text.decode_table_offset < TABLE_FIXED_BYTES) return 0;
    return text.size - text.decode_table_offset;
}

bool text_string_count(const TextView& text, uint32_t& count) {
    uint32_t bytes = text_table_bytes(text);
    if (bytes == 0 || bytes % 2 != 0) return false;
    // String 0 has no offset word, but the bank-2 word takes up the same room, so the words count
    // the strings. A table of 262 bytes gives (262 - 256) / 2 = 3.
    count = (bytes - DECODE_TABLE_STRINGS) / 2;
    return count <= STRING_COUNT_LIMIT;
}

bool text_string_position(const TextView& text, uint32_t n, uint32_t& position) {
    if (n == 0) {
        position = 0;
        return text.size > 0;
    }
    uint16_t first_bank2 = 0;
    uint16_t offset = 0;
    if (!table_word(text, DECODE_TABLE_STRINGS, first_bank2) || !table_word(text, DECODE_TABLE_STRINGS + 2 * n, offset))
        return false;
    position = offset;
    // Offsets count from the start of their own bank. With a string1_size of 70000, offset 12 in
    // bank 2 is position 70012.
    if (first_bank2 != 0 && n >= first_bank2) position += text.string1_size;
    return position < text.size;
}

bool text_decode_string(const TextView& text, uint32_t n, std::vector<uint8_t>& out, std::string& message) {
    out.clear();
    if (text_table_bytes(text) == 0) {
        message = "the decode table lies outside the text";
        return false;
    }
    uint32_t position = 0;
    if (!text_string_position(text, n, position)) {
        message = "string " + std::to_string(n) + " starts outside the text";
        return false;
    }
    const uint8_t* table = text.bytes + text.decode_table_offset;
    // Mask and position carry over from one character to the next, because codes are not aligned
    // to bytes.
    uint8_t mask = 1;
    for (;;) {
        uint8_t node = 0;
        uint32_t depth = 0;
        uint8_t branch;
        do {
            if (position >= text.size) {
                message = "string " + std::to_string(n) + " runs past the end of the text";
                return false;
            }
            // Counted afresh for each character. A longer path must visit some node twice, so a
            // looping table is stopped here.
            if (++depth > DECODE_TREE_NODES) {
                message = "the decode tree has a path longer than its 128 nodes";
                return false;
            }
            bool bit = text.bytes[position] & mask;
            // The node is below 0x80 here, so the index is at most 255 and stays within the bytes
            // text_table_bytes has checked.
            branch = table[(bit ? DECODE_TREE_NODES : 0) + node];
            mask = static_cast<uint8_t>(mask << 1);
            // The eighth shift pushes the bit out of the mask, which marks the move to the next
            // byte.
            if (mask == 0) {
                mask = 1;
                ++position;
            }
            node = branch;
        } while (branch < 0x80);
        // The high bit marks a leaf and the low seven bits are its character.
        uint8_t character = branch & 0x7F;
        if (character == 0) return true;
        out.push_back(character);
    }
}
