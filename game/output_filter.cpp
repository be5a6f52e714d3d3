// The output filter: capitals after a sentence, a space owed after punctuation,
// doubled spaces and newlines removed, a few marker characters expanded, and
// status-line text routed apart. Every character of game text comes through here.
#include <cstdint>

#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "game/text.h"
#include "vm/machine.h"

OutputFilter game_filter;

namespace {

constexpr uint8_t NEWLINE = 10;
constexpr uint8_t SPACE = 32;
constexpr uint8_t START_SENTENCE = 0xFF;

bool is_lower(uint8_t c) { return c >= 'a' && c <= 'z'; }
bool is_letter(uint8_t c) { return is_lower(c) || (c >= 'A' && c <= 'Z'); }
uint8_t upper(uint8_t c) { return is_lower(c) ? static_cast<uint8_t>(c - 'a' + 'A') : c; }
bool ends_sentence(uint8_t c) { return c == '.' || c == '?' || c == '!' || c == NEWLINE; }
bool owes_space(uint8_t c) {
    return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?';
}

// Versions 0 to 2 write "~" as a plain line break and "|" as a two-character eraser.
bool early_markers() { return game.version <= 2; }

void status_char(uint8_t c) {
    if (c == '_' || c == '@') c = SPACE;
    c = upper(c);
    if (game.version >= 4) return;  // these games keep no status line
    host_status_char(c);
}

}  // namespace

void game_output_char(uint8_t character) {
    if (character == START_SENTENCE) {
        game_filter.capitalise_next = true;
        return;
    }
    uint8_t c = character & 0x7F;  // bit 7 ends a dictionary word and is never printed
    if (vm_read_reg(3, SIZE_BYTE) != 0) {
        status_char(c);
        return;
    }
    if (c == '^') c = NEWLINE;
    if (c == '@') {  // the plural marker
        if (vm_read_reg(2, SIZE_BYTE) != 0) return;
        c = 's';
    }

    uint8_t prev = game_filter.last_char;
    if (early_markers() && c == '~') {
        // A break the doubled-newline rule below never removes.
        game_filter.last_char = prev = '~';
        c = NEWLINE;
    }
    if (is_letter(c)) {
        if (game_filter.capitalise_next) {
            c = upper(c);
            game_filter.capitalise_next = false;
        }
        if (game_filter.space_pending) {
            game_output_char(SPACE);
            prev = game_filter.last_char;
        }
    }
    game_filter.space_pending = false;
    if (game.version >= 4 && c == SPACE && prev == NEWLINE) return;

    if (ends_sentence(c)) {
        game_filter.capitalise_next = true;
    } else if (c == '"') {
        game_filter.capitalise_next = false;
    }
    if (c == prev && (c == SPACE || c == NEWLINE)) return;

    if (early_markers()) {
        if (game_filter.skip_next) {
            game_filter.skip_next = false;
            return;
        }
        if (c == '|') {
            game_filter.skip_next = true;
            return;
        }
    } else if (c == '~') {
        // End the paragraph with an empty line.
        if (prev != NEWLINE) game_output_char(NEWLINE);
        c = NEWLINE;
    }

    game_filter.last_char = c;
    if (c == '_') c = SPACE;  // a hard space that the doubled-space rule never sees
    if (owes_space(c)) game_filter.space_pending = true;
    host_put_char(c);
}
