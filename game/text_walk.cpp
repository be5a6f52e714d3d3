// Compressed strings: a walk down the decode tree, one bit at a time, over the
// two text banks taken as one position space. It reads only the text it is
// given, so the authoring kit walks a game file's strings with it too.
#include <cstdint>

#include "game/image.h"
#include "game/text.h"
#include "vm/byte_order.h"

namespace {

constexpr uint8_t LEAF = 0x80;

// A table word, when it lies inside the table's block.
bool table_word(const TextSource& text, uint32_t offset, uint16_t* value) {
    if (uint64_t{offset} + 2 > text.decode_table_room) return false;
    *value = read_be16(text.decode_table + offset);
    return true;
}

}  // namespace

uint8_t text_byte(const TextSource& text, uint32_t position) {
    if (position < text.string1_size) {
        return position < STRING_BLOCK_SIZE ? text.bank1_first[position]
                                            : text.bank1_second[position - STRING_BLOCK_SIZE];
    }
    uint32_t in_bank2 = position - text.string1_size;
    return in_bank2 < text.string2_size ? text.bank2[in_bank2] : 0;
}

bool text_string_start(const TextSource& text, uint16_t n, TextCursor* cursor) {
    *cursor = {0, 1};
    if (n == 0) return true;
    uint16_t first_in_bank2 = 0;
    uint16_t offset = 0;
    if (!table_word(text, DECODE_TABLE_STRINGS, &first_in_bank2) ||
        !table_word(text, DECODE_TABLE_STRINGS + 2u * n, &offset)) {
        return false;
    }
    cursor->position = offset;
    if (first_in_bank2 != 0 && n >= first_in_bank2) cursor->position += text.string1_size;
    return true;
}

// A tree that never reaches a leaf runs out of text like a damaged offset.
// Each byte is fetched once for all the bits taken from it: a damaged tree can
// walk the whole text bit by bit at every print.
uint8_t text_next_char(const TextSource& text, TextCursor& cursor, bool* ran_out) {
    const uint64_t size = uint64_t{text.string1_size} + text.string2_size;
    uint8_t node = 0;
    while (cursor.position < size) {
        const uint8_t bits = text_byte(text, cursor.position);
        while (cursor.mask != 0) {
            const uint8_t branch = text.decode_table[(bits & cursor.mask) ? DECODE_TREE_NODES + node : node];
            cursor.mask = static_cast<uint8_t>(cursor.mask << 1);
            if (branch >= LEAF) {
                if (cursor.mask == 0) {
                    cursor.mask = 1;
                    ++cursor.position;
                }
                return branch & 0x7F;
            }
            node = branch;
        }
        cursor.mask = 1;
        ++cursor.position;
    }
    if (ran_out) *ran_out = true;
    return 0;
}
