// Service 248, which prints the game's compressed strings (text_walk.cpp walks
// them), and the system's fixed texts.
#include <cstdint>

#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "game/text.h"
#include "vm/machine.h"

TextDecoderState game_decoder;

namespace {

// A mask that is not a single bit (nothing ever paused) starts at the byte's lowest bit.
uint8_t valid_mask(uint8_t mask) { return (mask != 0 && (mask & (mask - 1)) == 0) ? mask : 1; }

}  // namespace

TextSource game_text() {
    return {game.string_bank1_first, game.string_bank1_second, game.string1_size, game.string_bank2,
            game.string2_size,       game.decode_table,        game.decode_table_room};
}

void game_print_compressed() {
    if (!game.decode_table) {
        machine.flag_c = FLAG_CLEAR;
        return;
    }
    const TextSource text = game_text();
    TextCursor cursor{};
    if (machine.flag_c) {
        cursor = {game_decoder.resume_position, valid_mask(game_decoder.resume_mask)};
    } else if (!text_string_start(text, static_cast<uint16_t>(vm_read_reg(0, SIZE_WORD)), &cursor)) {
        machine.flag_c = FLAG_CLEAR;
        return;
    }
    for (;;) {
        uint8_t c = text_next_char(text, cursor);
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
