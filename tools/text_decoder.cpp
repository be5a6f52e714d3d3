// Reads compressed strings back with the interpreter's own walk, and tells
// a string that runs out of text from one that ends.
#include "game/image.h"
#include "game/text.h"
#include "tools/text_codec.h"

namespace {

// 256 branch bytes and the two-byte bank-2 word: 258 bytes, present even when there is only one
// string.
constexpr uint32_t TABLE_FIXED_BYTES = DECODE_TABLE_STRINGS + 2;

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

bool text_decode_string(const TextView& text, uint32_t n, std::vector<uint8_t>& out, std::string& message) {
    out.clear();
    uint32_t table_bytes = text_table_bytes(text);
    if (table_bytes == 0) {
        message = "the decode table lies outside the text";
        return false;
    }
    // The interpreter's own walk, over the file's bytes: they lie in one run,
    // so the table has the rest of the text as its block.
    const TextSource source{text.bytes,
                            text.string1_size > STRING_BLOCK_SIZE ? text.bytes + STRING_BLOCK_SIZE : nullptr,
                            text.string1_size,
                            text.bytes + text.string1_size,
                            text.size - text.string1_size,
                            text.bytes + text.decode_table_offset,
                            table_bytes};
    TextCursor cursor{};
    if (n > 0xFFFF || !text_string_start(source, static_cast<uint16_t>(n), &cursor) || cursor.position >= text.size) {
        message = "string " + std::to_string(n) + " starts outside the text";
        return false;
    }
    bool ran_out = false;
    for (uint8_t c = text_next_char(source, cursor, &ran_out); c != 0; c = text_next_char(source, cursor, &ran_out))
        out.push_back(c);
    if (ran_out) {
        message = "string " + std::to_string(n) + " runs past the end of the text";
        return false;
    }
    return true;
}
