#pragma once
// The platform and the thread hand-over for the fuzz targets that run the
// shell's logic. There is one thread: where the game thread would wait for the
// player (a typed line, the key that releases a full page), the wait runs the
// player's next keys from the fuzz data instead, as the UI thread would while
// the game thread sleeps. When the keys run out, the player opens another game
// (a line wait ends with the stop value) or presses a key (a page is released),
// so every wait ends.
#include <cstdint>

#include "fuzz_data.h"
#include "shell/platform.h"

struct FuzzPlatform {
    ConsoleMetrics metrics;
    FuzzBytes keys;      // the player's key stream: see fuzz_player_key
    uint32_t repaints;   // requested since the last paint
    uint32_t key_count;  // keys handled in this run
    bool resized;        // the window has changed its size in this run
    // The largest size a resize may give, each way, in units of 8 pixels. A
    // paint walks every row, so a target whose subject is not the console
    // keeps the window small instead of paying for a screenful at every key.
    uint8_t largest_window;
    // Whether the window paints after every key, as for a slow typist, or only
    // when a wait of the game ends, as when keys come faster than paints.
    bool paint_each_key;
    wchar_t save_name[16];  // the player's answer when a game passes no name
};

extern FuzzPlatform fuzz_platform;

// Start-up of the shell's logic for one run: signals, console and input reset,
// the console laid out for `metrics`, any window size allowed, a paint after every key.
void fuzz_shell_begin(const ConsoleMetrics& metrics, FuzzBytes keys);
void fuzz_shell_end();

// Whether the player has opened another game: the game thread would stop this one.
bool shell_signals_new_game();

// One key of the player from the stream, handled as the main window would:
//   byte k < 0xF0: the character k typed, then its key's release
//   0xF0: Enter; 0xF1: backspace; 0xF2: Up; 0xF3: Down (key releases)
//   0xF4: the window paints; 0xF5/0xF6: focus lost/gained
//   0xF7 w h: the window takes a new size (w, h in units of 8 pixels, at most largest_window)
//   0xF8 c1 c2: a wide character c1 c2 (big-endian) typed
//   0xF9 r: the view scrolls r rows back (a signed byte; negative: forward)
//   0xFA/0xFB: PageUp/PageDown let go; others: the release of a key of no meaning of its own
// False when the stream has ended.
bool fuzz_player_key();
