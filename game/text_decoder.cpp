// Compressed strings: a walk down the decode tree, one bit at a time, over the
// two text banks taken as one position space.
#include <cstdint>

#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "game/text.h"
#include "vm/byte_order.h"
#include "vm/machine.h"

TextDecoderState game_decoder;

namespace {

constexpr uint32_t BANK2_FIRST_STRING = 256;  // table offset of the first bank-2 string number
constexpr uint8_t LEAF = 0x80;

uint64_t text_size() { return uint64_t{game.string1_size} + game.string2_size; }

// A table word, when it lies inside the table's block.
bool table_word(uint32_t offset, uint16_t* value) {
    if (uint64_t{offset} + 2 > game.decode_table_room) return false;
    *value = read_be16(game.decode_table + offset);
    return true;
}

// Text position of string n, or false when its entry lies outside the table.
bool string_start(uint16_t n, uint32_t* position) {
    if (n == 0) {
        *position = 0;
        return true;
    }
    uint16_t first_in_bank2 = 0;
    uint16_t offset = 0;
    if (!table_word(BANK2_FIRST_STRING, &first_in_bank2) || !table_word(BANK2_FIRST_STRING + 2u * n, &offset)) {
        return false;
    }
    *position = offset;
    if (first_in_bank2 != 0 && n >= first_in_bank2) *position += game.string1_size;
    return true;
}

struct BitCursor {
    uint32_t position;
    uint8_t mask;
};

// One character, or 0 when the next bit lies outside the text data: a damaged
// table or offset then ends the string instead of reading past the banks. A
// tree that never reaches a leaf runs out of text the same way. Each byte is
// fetched once for all the bits taken from it: a damaged tree can walk the
// whole text bit by bit at every print.
uint8_t decode_char(BitCursor& cursor) {
    const uint64_t size = text_size();
    uint8_t node = 0;
    while (cursor.position < size) {
        const uint8_t bits = game_string_byte(cursor.position);
        while (cursor.mask != 0) {
            const uint8_t branch = game.decode_table[(bits & cursor.mask) ? 128 + node : node];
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
    return 0;
}

// A mask that is not a single bit (nothing ever paused) starts at the byte's lowest bit.
uint8_t valid_mask(uint8_t mask) { return (mask != 0 && (mask & (mask - 1)) == 0) ? mask : 1; }

}  // namespace

void game_print_compressed() {
    if (!game.decode_table) {
        machine.flag_c = FLAG_CLEAR;
        return;
    }
    BitCursor cursor{};
    if (machine.flag_c) {
        cursor = {game_decoder.resume_position, valid_mask(game_decoder.resume_mask)};
    } else {
        if (!string_start(static_cast<uint16_t>(vm_read_reg(0, SIZE_WORD)), &cursor.position)) {
            machine.flag_c = FLAG_CLEAR;
            return;
        }
        cursor.mask = 1;
    }
    for (;;) {
        uint8_t c = decode_char(cursor);
        if (c == 0) {
            machine.flag_c = FLAG_CLEAR;
            return;
        }
        if (c == '@' && game_filter.last_char == ' ') {
            // The game prints what belongs here, then resumes after the "@".
            machine.flag_c = FLAG_SET;
            game_decoder.resume_position = cursor.position;
            game_decoder.resume_mask = cursor.mask;
            return;
        }
        game_output_char(c);
    }
}

void game_print_fixed(const char* text) {
    for (; *text; ++text) host_put_char(static_cast<uint8_t>(*text));
}
