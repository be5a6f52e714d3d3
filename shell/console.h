#pragma once
// The text console: the game's text assembled into lines on the game thread,
// wrapped to the window's width, committed into a ring of rows under the
// console lock, and held after a full page until the player presses a key.
// Row 0 is the status row; rows 1 to row_count - 1 hold the newest lines.
#include <atomic>
#include <cstdint>

#include "shell/platform.h"

inline constexpr int32_t WRAP_SLACK = 10;        // a line wraps this many pixels short of the width
inline constexpr int32_t TEXT_MARGIN = 5;        // left margin of the rows, right margin of the status score
inline constexpr int32_t STATUS_LINE_CHARS = 80; // terminator included
inline constexpr int32_t CONSOLE_LINE_LIMIT = 1024;  // most characters a line can hold on any window

struct TextConsole {
    // Geometry. Changed by the UI thread (start-up, re-layout) under console_lock;
    // the game thread reads the widths while it assembles a line.
    std::atomic<int32_t> text_top{0};
    std::atomic<int32_t> text_width{0};
    std::atomic<int32_t> text_height{0};
    std::atomic<int32_t> line_height{0};
    std::atomic<int32_t> average_char_width{0};
    std::atomic<int32_t> row_count{0};      // status row included; at least 2 once laid out
    std::atomic<int32_t> line_capacity{0};  // characters per row, terminator not counted

    // The line store, guarded by console_lock: row k at k * (line_capacity + 1).
    wchar_t* row_block = nullptr;
    int32_t committed_count = 0;  // lines committed since start-up

    // The line being assembled and the status line being collected: game thread only.
    wchar_t current_line[CONSOLE_LINE_LIMIT + 1] = {};
    int32_t current_length = 0;
    int32_t break_index = 0;    // just after the last space of current_line; 0 when none
    int32_t current_width = 0;  // running width of current_line in pixels
    wchar_t status_text[STATUS_LINE_CHARS] = {};
    int32_t status_length = 0;

    // UI thread only.
    int32_t caret_shown = 0;
};

extern TextConsole console;

// Takes the window's sizes from the platform; when they cannot be read nothing changes.
void console_measure();

// Allocates the line store for the measured sizes; 0 when memory runs out or
// the sizes were never read.
uint8_t console_allocate();

// Follows a change of the window's size: measures again and rebuilds the rows,
// keeping the newest lines. Lines are not wrapped again; wider ones are cut.
// UI thread, while the game thread may be printing. False leaves the old layout.
bool console_relayout();

// Frees the line store (shutdown, after the game thread has ended).
void console_free();

// Everything back to its start-up state, the store freed (tests).
void console_reset();

// host_put_char, host_flush and host_status_char, on the game thread.
void console_put_char(uint8_t character);
void console_flush();
void console_status_char(uint8_t character);

// Stores current_line as the next text row, after waiting for a held page to be released.
void console_commit_line();

// Writes the typed line over the last character of the newest row (Enter, UI thread).
void console_echo_input(const wchar_t* text, int32_t length);

// Text of row `row` (0 = status), copied out under the lock; empty when there is no such row.
// For the front-ends' own drawing and the tests.
int32_t console_copy_row(int32_t row, wchar_t* out, int32_t capacity);

// The line committed as number `line` (0 = the first since start-up), when it is
// still in the ring; empty otherwise.
int32_t console_copy_line(int32_t line, wchar_t* out, int32_t capacity);

// Handlers of the main window's paint and focus messages (UI thread).
intptr_t console_paint();
intptr_t console_focus_gained();
intptr_t console_focus_lost();
