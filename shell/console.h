#pragma once
// The text console: the game's text assembled into rows on the game thread,
// wrapped to the window's width and held after a full page until the player
// presses a key. What the rows held is kept as paragraphs (logical lines) in
// a ring of fixed size, and the rows shown are those paragraphs wrapped at the
// width of the moment, so a change of the window's size or font re-wraps all
// of it and the player can scroll back through what has gone by.
#include <atomic>
#include <cstdint>

#include "shell/platform.h"

inline constexpr int32_t WRAP_SLACK = 10;        // a line wraps this many pixels short of the width
inline constexpr int32_t TEXT_MARGIN = 5;        // left margin of the rows, right margin of the status score
inline constexpr int32_t STATUS_LINE_CHARS = 80; // terminator included
inline constexpr int32_t CONSOLE_LINE_LIMIT = 1024;  // most characters a row can hold on any window

// The scrollback: characters kept (bytes: the game's text and the typed lines
// are Latin-1) and paragraphs kept; the older go first when either is full.
// Ten thousand paragraphs of up to 200 characters fit.
inline constexpr int64_t CONSOLE_TEXT_CHARS = int64_t{1} << 21;
inline constexpr int32_t CONSOLE_PARAGRAPHS = 1 << 14;
// A paragraph longer than this goes on in the next one, so that the paint's
// wrapping of one paragraph stays short.
inline constexpr int32_t PARAGRAPH_LIMIT = 4096;

// No initialisers: the store's records are left as allocated until used, and
// each is set to Paragraph{} (all zero) when its paragraph begins.
struct Paragraph {
    int64_t start;     // its first character, counted in the text ring since start-up
    int32_t length;
    bool closed;       // ended by a newline, a flush or an entered line
    bool splits_word;  // its last row so far broke inside a word: all of that row is drawn
    // How many rows it wraps into, for the layout numbered `wrapped_layout` (the paint's cache).
    int32_t wrapped_rows;
    uint32_t wrapped_layout;
    // The line the player typed, when the paragraph holds one: it runs from
    // command_start to the end, and stands where the prompt's last character,
    // prompt_end (0 for none), was.
    bool has_command;
    uint8_t prompt_end;
    int32_t command_start;
};

// How a committed row ends.
enum RowEnd : uint8_t {
    ROW_CONTINUES,       // broken at a space or at the row's capacity: the paragraph goes on
    ROW_SPLITS_WORD,     // broken inside a word too wide for a row
    ROW_ENDS_PARAGRAPH,  // a newline or a flush
};

struct TextConsole {
    // Geometry. Changed by the UI thread (start-up, re-layout) under console_lock;
    // the game thread reads the widths while it assembles a line.
    std::atomic<int32_t> text_top{0};
    std::atomic<int32_t> text_width{0};
    std::atomic<int32_t> text_height{0};
    std::atomic<int32_t> line_height{0};
    std::atomic<int32_t> average_char_width{0};
    std::atomic<int32_t> row_count{0};      // the status row's place included; at least 2 once laid out
    std::atomic<int32_t> line_capacity{0};  // characters per row, terminator not counted

    // The store, guarded by console_lock. Paragraph n is paragraphs[n % CONSOLE_PARAGRAPHS]
    // while oldest_paragraph <= n < paragraph_count; its characters are in
    // text_ring at positions modulo CONSOLE_TEXT_CHARS.
    uint8_t* text_ring = nullptr;
    Paragraph* paragraphs = nullptr;
    int64_t text_end = 0;          // characters stored since start-up
    int32_t paragraph_count = 0;   // paragraphs begun since start-up
    int32_t oldest_paragraph = 0;
    int32_t committed_count = 0;   // rows committed since start-up
    uint32_t layout_number = 1;    // changes with every layout: the wrapped_rows caches go stale
    int32_t scroll_rows = 0;       // how many rows back from the newest the view ends
    int64_t seen_end = 0;          // text_end when the player last acted: what came after is unseen
    wchar_t status_row[STATUS_LINE_CHARS] = {};
    // The game has sent a status line that is not blank: the bar is drawn, and
    // takes the first row; until then the text has every row.
    std::atomic<bool> status_seen{false};

    // The line being assembled and the status line being collected: game thread only.
    wchar_t current_line[CONSOLE_LINE_LIMIT + 1] = {};
    int32_t current_length = 0;
    int32_t break_index = 0;    // just after the last space of current_line; 0 when none
    int32_t current_width = 0;  // running width of current_line in pixels
    wchar_t status_text[STATUS_LINE_CHARS] = {};
    int32_t status_length = 0;

    // UI thread only.
    int32_t caret_shown = 0;
    // Set by a front-end that lets the paint set the player's commands apart
    // (CONSOLE_STYLE_TYPED) and mark the prompt; the browser does both itself.
    bool marks_commands = false;
    // Set by a front-end that shows its own marks ("[more]") on the status
    // row: the row is kept, without a bar, before any status line comes.
    bool keeps_status_row = false;
};

extern TextConsole console;

// Takes the window's sizes from the platform; when they cannot be read nothing changes.
void console_measure();

// Allocates the store (fixed sizes, whatever the window); 0 when memory runs
// out or the sizes were never read.
uint8_t console_allocate();

// Follows a change of the window's size or font: measures again, so that the
// paragraphs are wrapped anew at the next paint, and counts the unseen rows
// again at the new width. UI thread, while the game thread may be printing.
// False leaves the old layout.
bool console_relayout();

// The rows the status bar takes (none until the game sends a status line
// that is not blank, unless the front-end keeps the row), and the text rows
// shown below it.
int32_t console_status_rows();
int32_t console_text_rows();

// Frees the store (shutdown, after the game thread has ended).
void console_free();

// Everything back to its start-up state, the store freed (tests).
void console_reset();

// host_put_char, host_flush and host_status_char, on the game thread.
void console_put_char(uint8_t character);
void console_flush();
void console_status_char(uint8_t character);

// Stores current_line as the next row, after waiting for a held page to be
// released: appended to the newest paragraph, which `end` may close.
void console_commit_line(RowEnd end);

// Writes the typed line over the last character of the newest paragraph and
// closes it (Enter on the UI thread, or a line typed ahead as the game takes it).
void console_echo_input(const wchar_t* text, int32_t length);

// A new game is being loaded: the last one's status line goes, and the bar
// with it until the new game sends one (game thread).
void console_new_game();

// The player has seen everything shown so far (a line read, a page let go):
// the count of rows towards the next held page starts again.
void console_mark_seen();

// Scrolling back: `rows` more rows back (negative: towards the newest), kept
// within the text there is. The view goes back to the newest text by itself
// when the game prints and when the player presses a key. UI thread.
void console_scroll(int32_t rows);
void console_scroll_to_newest();
int32_t console_page_rows();  // a page for PageUp and PageDown: the text rows less one, at least one
int32_t console_scrolled_rows();

// For a scroll bar: the rows all the kept text wraps into at the layout of
// the moment, how many of them the view shows, and the first of them shown
// (0 is the oldest kept row).
struct ScrollExtent {
    int32_t total_rows;
    int32_t shown_rows;
    int32_t first_shown;
};
ScrollExtent console_scroll_extent();

// Row `row` as it is drawn (0: the status line; 1 to console_text_rows(): the text
// rows shown now, without their undrawn last character), copied out under the
// lock; empty when there is no such row. For the front-ends and the tests.
int32_t console_copy_row(int32_t row, wchar_t* out, int32_t capacity);

// Where text row `row` (1 to console_text_rows()) shown now comes from: its
// paragraph and the paragraph's character that starts it; false, and both
// left alone, when no row is shown there.
bool console_shown_row_origin(int32_t row, int32_t* paragraph, int32_t* start);

// Paragraph number `paragraph` (0 = the first since start-up) with the
// character that ended it, when it is still kept; empty otherwise.
int32_t console_copy_paragraph(int32_t paragraph, wchar_t* out, int32_t capacity);

// Paragraphs begun since start-up, and how many of them are closed (all but
// an open newest one).
int32_t console_paragraphs_begun();
int32_t console_paragraphs_closed();

// Handlers of the main window's paint and focus messages (UI thread).
intptr_t console_paint();
intptr_t console_focus_gained();
intptr_t console_focus_lost();
