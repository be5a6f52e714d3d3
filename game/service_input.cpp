// Reading the player's input for the game: one character, or (version 4) a
// whole line into game memory. Both turn the "#undo" request into an undo.
#include <cstdint>

#include "game/host.h"
#include "game/image.h"
#include "game/memory_access.h"
#include "game/service_handlers.h"
#include "game/services.h"
#include "game/text.h"

namespace {

constexpr const char* UNDONE = "\n[Previous turn undone.]";
constexpr const char* CANNOT_UNDO = "\n[You can't \"undo\" what hasn't been done!]";
constexpr const char* FRESH_PROMPT = "\n>";
constexpr uint32_t LINE_LIMIT = 256;  // bytes stored, the newline included
constexpr uint8_t NEWLINE = 10;

// Before every wait for the player: make the text visible, stir the generator.
uint8_t first_input_char() {
    host_flush();
    game_random();
    return host_get_char(1);
}

}  // namespace

void service_read_character() {
    uint8_t c = first_input_char();
    if (c == HOST_INPUT_ABANDON) return;
    if (c == HOST_INPUT_UNDO) {
        if (game_undo()) {
            // The game goes on from the restored registers and pc; D1 stays as restored.
            game_print_fixed(UNDONE);
            return;
        }
        game_print_fixed(CANNOT_UNDO);
        c = NEWLINE;  // the game receives an empty line
    }
    set_data_reg(1, SIZE_LONG, c);
}

void service_line_input() {
    uint32_t start = address_reg(1, SIZE_LONG);
    // The buffer is addressed once; a line that would run past the end of
    // memory ends where memory does, like a full line.
    uint8_t* buffer = vm_translate(start);
    uint32_t room = game.memory_size - static_cast<uint32_t>(buffer - game.memory);
    uint32_t limit = room < LINE_LIMIT ? room : LINE_LIMIT;

    uint32_t stored = 0;
    uint8_t c = first_input_char();
    for (;;) {
        if (c == HOST_INPUT_ABANDON) return;
        if (c == HOST_INPUT_UNDO) {
            if (game_undo()) {
                game_print_fixed(UNDONE);
                host_put_char(NEWLINE);
                return;
            }
            game_print_fixed(CANNOT_UNDO);
            buffer[0] = NEWLINE;
            stored = 1;
            game_print_fixed(FRESH_PROMPT);
            break;
        }
        buffer[stored++] = c;
        if (c == NEWLINE || stored == limit) break;
        c = host_get_char(1);
    }
    set_address_reg(1, SIZE_LONG, start + stored - 1);  // the last character stored
    set_data_reg(1, SIZE_WORD, (stored == 1 || stored == limit) ? 1 : 0);
}
