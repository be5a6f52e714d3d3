// Painting: the shell draws the console through platform_draw_text, then the
// picture (in its pane above the console, or floating over it) and the
// dialogs, and the cursor goes to the input point, where terminal screen
// readers follow it.
#include <algorithm>
#include <mutex>

#include "shell/console.h"
#include "shell/events.h"
#include "shell/platform.h"
#include "shell/platform/terminal/terminal_cells.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_glyphs.h"
#include "shell/platform/terminal/terminal_ui.h"
#include "shell/sync.h"

namespace {

constexpr const wchar_t* MORE_MARK = L"[more]";
constexpr const wchar_t* SCROLLED_MARK = L"[earlier text: PageDown]";
constexpr const wchar_t* IDLE_HINT = L"No game is open: Ctrl+O opens one, F1 shows the help, Ctrl+X leaves.";
constexpr const wchar_t* ENDED_NOTE = L"The game has ended. Ctrl+O opens a game, Ctrl+X leaves.";
constexpr const wchar_t* NOT_LOADED_NOTE = L"No game is open. Ctrl+O opens one, Ctrl+X leaves.";

attr_t style_attributes(ConsoleStyle style) {
    return style == CONSOLE_STYLE_STATUS ? A_REVERSE : style == CONSOLE_STYLE_TYPED ? A_BOLD : A_NORMAL;
}

// The status row: the console's first, below the picture's pane.
int32_t status_row() { return cell_of(console.text_top, CELL_HEIGHT); }

int32_t length_of(const wchar_t* text) {
    int32_t n = 0;
    while (text[n] != 0) ++n;
    return n;
}

// Output is held, or the view is scrolled back: a discreet mark in the middle of the status row.
void paint_more() {
    const wchar_t* mark = console_scrolled_rows() != 0 ? SCROLLED_MARK
                          : shell_signals.page_full.load() != 0 ? MORE_MARK : nullptr;
    if (mark == nullptr) return;
    const int32_t length = length_of(mark);
    terminal_put_text(status_row(), std::max(0, (COLS - length) / 2), mark, length, A_REVERSE | A_BOLD, COLS);
}

// The hint shows only while the console has no committed text, so the first committed output makes
// it disappear on the next paint.
void paint_idle_hint() {
    int32_t committed = 0;
    {
        // The count is copied under the console lock and the lock is let go before any drawing, so
        // nobody waits on curses output.
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        committed = console.committed_count;
    }
    if (committed != 0) return;
    const int32_t length = length_of(IDLE_HINT);
    terminal_put_text(LINES / 2, std::max(0, (COLS - length) / 2), IDLE_HINT, length, A_DIM, COLS);
}

// Once the game has stopped, its status row says so and what the keys do;
// the text it left stays as it was.
void paint_game_stopped() {
    const int32_t stopped = shell_signals.game_stopped.load();
    if (stopped == GAME_PLAYING) return;
    const wchar_t* note = stopped == GAME_ENDED ? ENDED_NOTE : NOT_LOADED_NOTE;
    terminal_fill(status_row(), 0, 1, COLS, A_REVERSE);
    terminal_put_text(status_row(), 1, note, length_of(note), A_REVERSE | A_BOLD, COLS);
}

// An open dialog that wants the cursor comes first. Otherwise the shell's caret is used, whose
// position is kept in pixels and turned into cells here.
void place_cursor() {
    int32_t row = 0, col = 0;
    if (terminal_dialog_cursor(&row, &col)) {
        curs_set(1);
    } else {
        row = cell_of(terminal.caret_y, CELL_HEIGHT);
        col = cell_of(terminal.caret_x, CELL_WIDTH);
        curs_set(terminal.caret_exists && terminal.caret_shown ? 1 : 0);
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. A
    // caret outside the screen ends up on the nearest edge.
    move(std::clamp(row, 0, std::max(LINES - 1, 0)), std::clamp(col, 0, std::max(COLS - 1, 0)));
}

}  // namespace

// Draws glyph by glyph and returns the column after the last one drawn, so a caller can go on from
// there. The text needs no closing zero, since only `length` counts, and `end_col` is exclusive.
int32_t terminal_put_text(int32_t row, int32_t col, const wchar_t* text, int32_t length, uint32_t attributes,
                          int32_t end_col) {
    end_col = std::min(end_col, static_cast<int32_t>(COLS));
    for (int32_t k = 0; k < length && col < end_col; ++k) {
        const TerminalGlyph glyph = terminal_glyph(text[k], terminal.options.ascii);
        // A glyph that would cross the limit is left out whole, never halved, and nothing after it
        // is drawn.
        if (col + glyph.cells > end_col) break;
        // The column advances even for glyphs that are not drawn, so text starting at column -3
        // with one-cell glyphs loses three of them and shows the fourth at column 0.
        if (row >= 0 && row < LINES && col >= 0) {
            // A double-width character goes to curses as one unit that takes both columns. Any
            // other glyph is split into one character per cell.
            if (glyph.cells == 2) {
                cchar_t cell;
                setcchar(&cell, glyph.text, static_cast<attr_t>(attributes), 0, nullptr);
                mvadd_wch(row, col, &cell);
            } else {
                for (int32_t c = 0; c < glyph.cells; ++c) {
                    const wchar_t one[2] = {glyph.text[c], 0};
                    cchar_t cell;
                    setcchar(&cell, one, static_cast<attr_t>(attributes), 0, nullptr);
                    if (col + c >= 0) mvadd_wch(row, col + c, &cell);
                }
            }
        }
        col += glyph.cells;
    }
    return col;
}

// The rectangle is cut to the screen first, so negative origins and oversized areas are fine, and
// an empty one draws nothing.
void terminal_fill(int32_t row, int32_t col, int32_t rows, int32_t cols, uint32_t attributes) {
    const int32_t top = std::max(row, 0), bottom = std::min(row + rows, static_cast<int32_t>(LINES));
    const int32_t left = std::max(col, 0), right = std::min(col + cols, static_cast<int32_t>(COLS));
    cchar_t blank;
    setcchar(&blank, L" ", static_cast<attr_t>(attributes), 0, nullptr);
    for (int32_t r = top; r < bottom; ++r)
        for (int32_t c = left; c < right; ++c) mvadd_wch(r, c, &blank);
}

// Coordinates come in pixels. The fill is drawn before the text, which would otherwise be blanked,
// and the text is limited by the screen's edge, not by the fill.
void platform_draw_text(int32_t x, int32_t y, const wchar_t* text, int32_t length, ConsoleStyle style,
                        const ShellRect* fill) {
    const attr_t attributes = style_attributes(style);
    if (fill != nullptr) {
        const int32_t left = cell_of(fill->left, CELL_WIDTH), top = cell_of(fill->top, CELL_HEIGHT);
        // Right and bottom edges are exclusive: a cell counts when any of its pixels is inside.
        const int32_t right = cell_of(fill->right + CELL_WIDTH - 1, CELL_WIDTH);
        // Adding one pixel less than a cell rounds up: a bottom edge exactly on a cell boundary
        // adds no row, one pixel further adds one.
        const int32_t bottom = cell_of(fill->bottom + CELL_HEIGHT - 1, CELL_HEIGHT);
        terminal_fill(top, left, bottom - top, right - left, attributes);
    }
    terminal_put_text(cell_of(y, CELL_HEIGHT), cell_of(x, CELL_WIDTH), text, length, attributes, COLS);
}

// Existing and being shown are separate flags, and place_cursor needs both. The size is ignored,
// because the terminal draws its own cursor.
void platform_caret_create(int32_t, int32_t) { terminal.caret_exists = true; }
void platform_caret_destroy() { terminal.caret_exists = false; }
void platform_caret_show() { terminal.caret_shown = true; }
void platform_caret_hide() { terminal.caret_shown = false; }
void platform_caret_move(int32_t x, int32_t y) {
    terminal.caret_x = x;
    terminal.caret_y = y;
}

void terminal_paint() {
    // First, so that the re-layout's own repaint request is taken by this paint.
    terminal_pane_follow();
    terminal.repaint_pending.store(0);
    if (terminal.full_redraw) {
        clearok(curscr, TRUE);
        terminal_overlay_redraw();
        terminal.full_redraw = false;
    }
    erase();
    shell_paint();
    paint_idle_hint();
    paint_game_stopped();
    paint_more();
    terminal_overlay_draw();
    terminal_dialogs_draw();
    place_cursor();
    refresh();
    terminal_overlay_true_colour();
}
