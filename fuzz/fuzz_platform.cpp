/*
 * Runs the shell's console and input code in one thread, with answers to its platform calls that
 * need no window. A run starts with fuzz_shell_begin and finishes with fuzz_shell_end. In between,
 * bytes of the key stream become calls into the console and input code, either when a target asks
 * for a key or while shell_event_wait is waiting for a signal. Repaint requests are only counted,
 * and the paint follows after a key or at the end of a wait. The key stream, window metrics and
 * counters are shared through one global.
 */
#include "fuzz_platform.h"

#include <cstdlib>
#include <cstring>

#include "shell/console.h"
#include "shell/events.h"
#include "shell/input.h"
#include "shell/sync.h"

FuzzPlatform fuzz_platform;

namespace {

// The stand-ins for the font and the screen carry no coverage: their loops run
// over every character of every paint, and their branches say nothing about
// the shell's code. The sanitizers still check every character they read.
#define FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))

// Characters of a few different widths, as a proportional font has.
FUZZ_NO_COVERAGE int32_t char_width(wchar_t c) { return 3 + static_cast<int32_t>(c % 7); }

// However many requests have piled up, they give one paint. The count is cleared first, so a
// request made during the paint is kept for the next call.
void paint_if_asked() {
    if (fuzz_platform.repaints == 0) return;
    fuzz_platform.repaints = 0;
    console_paint();
}

}  // namespace

// Resets come first, and the metrics are stored before the console is measured because
// platform_console_metrics answers from them. The defaults set here overwrite earlier choices, so
// a target changes largest_window or paint_each_key after this call.
void fuzz_shell_begin(const ConsoleMetrics& metrics, FuzzBytes keys) {
    fuzz_clock_start();
    shell_reset_signals();
    console_reset();
    input_reset();
    fuzz_platform.metrics = metrics;
    fuzz_platform.keys = keys;
    fuzz_platform.repaints = 0;
    fuzz_platform.key_count = 0;
    fuzz_platform.resized = false;
    fuzz_platform.largest_window = 255;
    fuzz_platform.paint_each_key = true;
    std::memcpy(fuzz_platform.save_name, L"fuzzsave", sizeof L"fuzzsave");
    console_measure();
    console_allocate();
    console_focus_gained();
}

void fuzz_shell_end() {
    console_focus_lost();
    console_reset();
    input_reset();
    shell_reset_signals();
}

bool shell_signals_new_game() { return shell_signals.new_game_requested != 0; }

// An operation takes its operand bytes from the same stream, so one key may use up to three bytes.
// An empty stream returns false without counting a key.
bool fuzz_player_key() {
    FuzzBytes& keys = fuzz_platform.keys;
    if (keys.size == 0) return false;
    ++fuzz_platform.key_count;
    uint8_t k = fuzz_take_byte(keys);
    switch (k) {
        case 0xF0: shell_char(13); shell_key_released(SHELL_KEY_OTHER); break;
        case 0xF1: shell_char(8); shell_key_released(SHELL_KEY_OTHER); break;
        case 0xF2: shell_key_released(SHELL_KEY_UP); break;
        case 0xF3: shell_key_released(SHELL_KEY_DOWN); break;
        case 0xF4: console_paint(); break;
        case 0xF5: console_focus_lost(); break;
        case 0xF6: console_focus_gained(); break;
        case 0xF7: {
            // The largest size itself is allowed, hence the 1 added: with largest_window 63, a
            // byte of 200 gives 200 % 64 = 8, or 64 pixels. Zero is a possible size too.
            const uint32_t sizes = fuzz_platform.largest_window + 1u;
            fuzz_platform.metrics.text_width = static_cast<int32_t>(fuzz_take_byte(keys) % sizes * 8);
            fuzz_platform.metrics.text_height = static_cast<int32_t>(fuzz_take_byte(keys) % sizes * 8);
            console_relayout();
            fuzz_platform.resized = true;
            break;
        }
        case 0xF8: {
            // Read in its own statement because the operands of | have no fixed order of
            // evaluation, and the two bytes could be swapped.
            uint32_t high = fuzz_take_byte(keys);
            shell_char((high << 8) | fuzz_take_byte(keys));
            break;
        }
        case 0xF9: console_scroll(static_cast<int8_t>(fuzz_take_byte(keys))); break;
        default:
            if (k < 0xF0) {
                shell_char(k);
                shell_key_released(SHELL_KEY_OTHER);
            } else {
                shell_key_released(k == 0xFA ? SHELL_KEY_PAGE_UP : k == 0xFB ? SHELL_KEY_PAGE_DOWN : SHELL_KEY_OTHER);
            }
            break;
    }
    if (fuzz_platform.paint_each_key) paint_if_asked();
    return true;
}

// --- The hand-over, without a second thread ---

void shell_event_set(AutoResetEvent& event) { event.signalled = true; }

// An event that is already signalled uses no keys. Otherwise keys run until one of them leads to
// shell_event_set.
void shell_event_wait(AutoResetEvent& event) {
    ShellSignals& s = shell_signals;
    while (!event.signalled) {
        if (fuzz_player_key()) continue;
        // Out of keys: the player opens another game while a line is awaited,
        // or presses one more key to release a held page.
        if (&event == &s.line_ready_event) {
            s.new_game_requested = 1;
            event.signalled = true;
        } else {
            // Two releases: the first may belong to a character typed before the page filled.
            shell_key_released(SHELL_KEY_OTHER);
            shell_key_released(SHELL_KEY_OTHER);
            if (!event.signalled) std::abort();  // a held page that no key releases: the game would hang
        }
    }
    // Leaving the wait uses up the signal, so the next wait needs a new one.
    event.signalled = false;
    if (!fuzz_platform.paint_each_key) paint_if_asked();
}

void shell_event_reset(AutoResetEvent& event) { event.signalled = false; }

// --- The platform ---

bool platform_console_metrics(ConsoleMetrics* metrics) {
    *metrics = fuzz_platform.metrics;
    return true;
}

// Widths simply add up, with no kerning: "AB" is 5 + 6 = 11.
FUZZ_NO_COVERAGE int32_t platform_text_width(const wchar_t* text, int32_t length) {
    int32_t width = 0;
    for (int32_t i = 0; i < length; ++i) width += char_width(text[i]);
    return width;
}

void platform_request_repaint(bool) { ++fuzz_platform.repaints; }

FUZZ_NO_COVERAGE void platform_draw_text(int32_t, int32_t, const wchar_t* text, int32_t length, ConsoleStyle,
                                          const ShellRect*) {
    // Every character handed over must be readable.
    volatile wchar_t sum = 0;
    // The volatile sum keeps the compiler from dropping the reads.
    for (int32_t i = 0; i < length; ++i) sum = static_cast<wchar_t>(sum + text[i]);
}

void platform_caret_create(int32_t, int32_t) {}
void platform_caret_destroy() {}
void platform_caret_show() {}
void platform_caret_hide() {}
void platform_caret_move(int32_t, int32_t) {}

void platform_message_box(const wchar_t* text, const wchar_t*) {
    volatile size_t length = std::wcslen(text);
    (void)length;
}

bool platform_choose_file(wchar_t*, int32_t, const FileFilter*, int32_t) { return false; }
bool platform_choose_font(wchar_t*, int32_t, int32_t*) { return false; }

// Cuts the name to fit and keeps room for the terminator: a capacity of 5 gives "fuzz". With a
// capacity of 0 nothing is written.
void platform_ask_save_name(bool, wchar_t* name, int32_t capacity) {
    int32_t i = 0;
    for (; i + 1 < capacity && fuzz_platform.save_name[i]; ++i) name[i] = fuzz_platform.save_name[i];
    if (capacity > 0) name[i] = 0;
}

SettingsOpen platform_settings_open() { return SETTINGS_UNAVAILABLE; }
bool platform_settings_read(const char*, uint8_t*, uint32_t) { return false; }
void platform_settings_write(const char*, SettingKind, const uint8_t*, uint32_t) {}
void platform_settings_close() {}

void platform_picture_window_create(int32_t, int32_t, int32_t, int32_t) {}
void platform_picture_window_move(int32_t, int32_t) {}
void platform_picture_window_destroy() {}
void platform_picture_window_position(int32_t* left, int32_t* top) {
    *left = 0;
    *top = 0;
}
void platform_send_show_picture(uint8_t, uint32_t) {}
void platform_show_help(const wchar_t*, const wchar_t*) {}
void platform_show_about(const wchar_t*, const wchar_t*) {}
void platform_create_menu() {}
void platform_close_main_window() {}
// Returns to the caller, so the process lives on for the next input.
void platform_quit(int32_t) {}
intptr_t platform_default_message(uint32_t, uintptr_t, intptr_t) { return 0; }
