// The shell's console and line input fed arbitrary character and key streams:
// the game's side prints, flushes, sends status text and reads lines; the
// player's side types, edits, recalls history, releases held pages, paints
// and resizes the window.
//   data: width/8, height/4, line height - 4, average character width (one byte
//   each), piece(the player's keys, see fuzz_platform.h), then the game's
//   operations:
//     0x00-0xEF print the byte; 0xF0 flush; 0xF1 c status character c;
//     0xF2 read a line; 0xF3 the player's next key; 0xF4 c print any byte c
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_host.h"
#include "fuzz_platform.h"
#include "game/services.h"
#include "shell/console.h"
#include "shell/input.h"
#include "shell/sync.h"

namespace {
constexpr uint32_t MAX_OPERATIONS = 8192;
// Resizes up to 504 pixels each way: wide enough for rows of the longest line.
constexpr uint8_t LARGEST_RESIZE = 63;

void read_line() {
    for (int32_t i = 0; i < INPUT_LINE_CHARS + 1; ++i) {
        uint8_t c = input_get_char(1);
        if (c == 1) {
            // The player opened another game; it starts reading afresh.
            shell_signals.new_game_requested = 0;
            return;
        }
        if (c == 0 || c == 10) return;
    }
    std::abort();  // a line that never ends
}

// What must hold between any two operations, whatever came before.
void check_lines() {
    const TextConsole& c = console;
    // A narrower window leaves the line being assembled longer than a row until its next character.
    if (c.current_length < 0 || c.current_length >= CONSOLE_LINE_LIMIT) std::abort();
    if (c.break_index < 0 || c.break_index > c.current_length) std::abort();
    if (c.status_length < 0 || c.status_length >= STATUS_LINE_CHARS) std::abort();
    const InputLine& in = input_line;
    // A recalled line keeps its carriage return after input_length, so only the length is checked.
    if (in.input_length < 0 || in.input_length > INPUT_LINE_CHARS - 2) std::abort();
}

// The rows shown fit the window as it is now, whatever was printed, typed or
// resized: what is drawn of each (spaces at its end left out: a backspace turns
// the erased characters into spaces that stay behind the line's end until they
// are overwritten) is narrower than the wrap limit, unless it is a single
// character, and no row holds more than its capacity.
void check_shown_rows() {
    wchar_t row[CONSOLE_LINE_LIMIT + 1];
    const int32_t limit = console.text_width - WRAP_SLACK;
    for (int32_t r = 1; r < console.row_count; ++r) {
        int32_t drawn = console_copy_row(r, row, CONSOLE_LINE_LIMIT + 1);
        if (drawn > console.line_capacity) std::abort();
        while (drawn > 0 && row[drawn - 1] == L' ') --drawn;
        if (drawn > 1 && platform_text_width(row, drawn) >= limit) std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    ConsoleMetrics metrics{};
    metrics.text_top = 20;
    // Windows up to 2040 x 252 pixels, rows of at least 4: no more than 63 rows.
    // Taller windows run no other code, and each allocates and clears its rows
    // at the start of a run: a megabyte of fresh pages that halved the speed.
    metrics.text_width = fuzz_take_byte(rest) * 8;
    metrics.text_height = fuzz_take_byte(rest) % 64 * 4;
    metrics.line_height = fuzz_take_byte(rest) % 29 + 4;
    metrics.average_char_width = fuzz_take_byte(rest) % 16 + 1;
    FuzzBytes keys = fuzz_piece(rest);
    fuzz_host_begin({nullptr, 0});
    fuzz_shell_begin(metrics, keys);
    fuzz_platform.largest_window = LARGEST_RESIZE;
    for (uint32_t i = 0; i < MAX_OPERATIONS && rest.size > 0 && !fuzz_clock_out(); ++i) {
        uint8_t op = fuzz_take_byte(rest);
        const int32_t committed = console.committed_count;
        const uint32_t keys = fuzz_platform.key_count;
        switch (op) {
            case 0xF0: console_flush(); break;
            case 0xF1: console_status_char(fuzz_take_byte(rest)); break;
            case 0xF2: read_line(); break;
            case 0xF3: fuzz_player_key(); break;
            case 0xF4: console_put_char(fuzz_take_byte(rest)); break;
            default:
                if (op < 0xF0) {
                    console_put_char(op);
                } else {
                    console_paint();
                }
                break;
        }
        check_lines();
        if (console.committed_count != committed || fuzz_platform.key_count != keys) check_shown_rows();
    }
    check_shown_rows();
    fuzz_shell_end();
    game_reset_core();
    return 0;
}
