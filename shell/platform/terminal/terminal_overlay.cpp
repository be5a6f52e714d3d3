// The picture, in its pane above the text or floating over it as a window:
// half-block characters in the colours the terminal has, and on terminals that
// take 24-bit colours the exact colours written straight after curses has
// drawn its own.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/platform/terminal/terminal_cells.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_picture_logic.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

constexpr wchar_t UPPER_HALF = 0x2580;
constexpr const wchar_t* SHADES_UNICODE = L" \x2591\x2592\x2593\x2588";
constexpr const char* SHADES_ASCII = " .:+#";

// The overlay as painted last: its cells and its samples (two per cell, upper then lower).
struct OverlayFrame {
    bool shown = false;
    OverlayCells cells{};
    std::vector<Rgb> samples;  // cols x rows * 2
};

OverlayFrame frame;

// What the last true-colour pass wrote, and what lay over it. Curses leaves
// cells alone that have not changed, so the pass is made again only when
// something of this has.
struct TrueColourPass {
    bool valid = false;
    OverlayCells cells{};
    std::vector<Rgb> samples;
    std::vector<int32_t> covered;  // top, left, rows, cols of each dialog
    int32_t lines = 0, cols = 0;
    bool operator==(const TrueColourPass&) const = default;
};

TrueColourPass last_pass;

Rgb mix(Rgb a, Rgb b) {
    return {static_cast<uint8_t>((a.red + b.red + 1) / 2), static_cast<uint8_t>((a.green + b.green + 1) / 2),
            static_cast<uint8_t>((a.blue + b.blue + 1) / 2)};
}

int palette_colour(Rgb colour) {
    return COLORS >= 256 ? terminal_colour_256(colour) : terminal_colour_8(colour);
}

// A colour pair for the two colours; 0 (the terminal's own) when none is left.
int pair_for(int foreground, int background) {
    int pair = alloc_pair(foreground, background);
    return pair < 0 ? 0 : pair;
}

void put_cell(int32_t row, int32_t col, wchar_t character, attr_t attributes, int pair) {
    const wchar_t text[2] = {character, 0};
    cchar_t cell;
    setcchar(&cell, text, attributes, 0, &pair);
    mvadd_wch(row, col, &cell);
}

bool inside(int32_t row, int32_t col) { return row >= 0 && row < LINES && col >= 0 && col < COLS; }

// Cells that a dialog covers; the true-colour pass leaves them to curses.
bool under_dialog(int32_t row, int32_t col) {
    for (const auto& d : terminal.dialogs)
        if (row >= d->top && row < d->top + d->rows && col >= d->left && col < d->left + d->cols) return true;
    return false;
}

void append_sgr(std::string& out, Rgb fg, Rgb bg) {
    char text[64];
    std::snprintf(text, sizeof text, "\033[38;2;%u;%u;%u;48;2;%u;%u;%um", fg.red, fg.green, fg.blue, bg.red, bg.green,
                  bg.blue);
    out += text;
}

void write_all(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

}  // namespace

void platform_picture_window_create(int32_t left, int32_t top, int32_t width, int32_t height) {
    // Runs with the picture lock held: the picture is painted later.
    terminal.picture = PictureOverlay{true, left, top, width, height, false, false};
    terminal.repaint_pending.store(1);
}

void platform_picture_window_move(int32_t left, int32_t top) {
    terminal.picture.left = left;
    terminal.picture.top = top;
    terminal.repaint_pending.store(1);
}

void platform_picture_window_destroy() {
    terminal.picture.open = false;
    terminal.picture.button_held = false;
    terminal.repaint_pending.store(1);
}

void platform_picture_window_position(int32_t* left, int32_t* top) {
    *left = terminal.picture.left;
    *top = terminal.picture.top;
}

void terminal_overlay_draw() {
    frame.shown = false;
    const PictureOverlay& p = terminal.picture;
    if (!p.open) return;
    std::vector<uint8_t> pixels;
    PictureBitmap bitmap;
    if (!shell_picture_paint(&pixels, &bitmap)) return;
    frame.cells = terminal_picture_floats()
                      ? terminal_overlay_cells(p.left, p.top, bitmap.width, -bitmap.height, COLS, LINES)
                      : terminal_pane_cells(bitmap.width, -bitmap.height, COLS, LINES);
    if (frame.cells.rows == 0) return;  // no room for the pane: the text has the screen
    frame.samples = terminal_sample_picture(pixels, bitmap, frame.cells.cols, frame.cells.rows * 2);
    if (frame.samples.empty()) return;
    frame.shown = true;

    const bool ascii = terminal.options.ascii;
    const OverlayCells& c = frame.cells;
    for (int32_t r = 0; r < c.rows; ++r) {
        for (int32_t k = 0; k < c.cols; ++k) {
            const int32_t row = c.row + r, col = c.col + k;
            if (!inside(row, col)) continue;
            const Rgb upper = frame.samples[static_cast<size_t>(2 * r) * c.cols + k];
            const Rgb lower = frame.samples[static_cast<size_t>(2 * r + 1) * c.cols + k];
            if (terminal.colours == COLOUR_NONE) {
                const int shade = terminal_shade(mix(upper, lower));
                put_cell(row, col, ascii ? static_cast<wchar_t>(SHADES_ASCII[shade]) : SHADES_UNICODE[shade], A_NORMAL, 0);
            } else if (ascii) {
                // Plain blanks on a coloured ground: one colour a cell.
                const int colour = palette_colour(mix(upper, lower));
                put_cell(row, col, L' ', A_NORMAL, pair_for(colour, colour));
            } else {
                put_cell(row, col, UPPER_HALF, A_NORMAL, pair_for(palette_colour(upper), palette_colour(lower)));
            }
        }
    }
}

void terminal_overlay_true_colour() {
    if (!frame.shown || terminal.colours != COLOUR_TRUE) {
        last_pass.valid = false;
        return;
    }
    TrueColourPass pass{true, frame.cells, frame.samples, {}, LINES, COLS};
    for (const auto& d : terminal.dialogs) pass.covered.insert(pass.covered.end(), {d->top, d->left, d->rows, d->cols});
    if (pass == last_pass) return;
    last_pass = std::move(pass);
    // Curses believes the screen holds the nearest palette colours; it is told
    // the attributes are back to normal before the exact colours go over them.
    vidattr(A_NORMAL);
    std::fflush(stdout);
    const OverlayCells& c = frame.cells;
    const bool ascii = terminal.options.ascii;
    std::string out;
    char move_to[32];
    for (int32_t r = 0; r < c.rows; ++r) {
        bool positioned = false;
        for (int32_t k = 0; k < c.cols; ++k) {
            const int32_t row = c.row + r, col = c.col + k;
            if (!inside(row, col) || under_dialog(row, col)) {
                positioned = false;
                continue;
            }
            if (!positioned) {
                std::snprintf(move_to, sizeof move_to, "\033[%d;%dH", row + 1, col + 1);
                out += move_to;
                positioned = true;
            }
            Rgb upper = frame.samples[static_cast<size_t>(2 * r) * c.cols + k];
            Rgb lower = frame.samples[static_cast<size_t>(2 * r + 1) * c.cols + k];
            if (ascii) upper = lower = mix(upper, lower);
            append_sgr(out, upper, lower);
            out += ascii ? " " : "\xE2\x96\x80";  // the upper half block in UTF-8
        }
    }
    if (out.empty()) return;
    int cursor_row = 0, cursor_col = 0;
    getyx(stdscr, cursor_row, cursor_col);
    std::snprintf(move_to, sizeof move_to, "\033[0m\033[%d;%dH", cursor_row + 1, cursor_col + 1);
    out += move_to;
    write_all(out);
}

void terminal_overlay_redraw() { last_pass.valid = false; }

void terminal_overlay_toggle() {
    PictureOverlay& p = terminal.picture;
    if (p.open) {
        platform_picture_window_destroy();
        shell_picture_window_closed();
    } else if (!p.removed_by_game) {
        // The picture last shown, at the saved position, as the game would show it.
        shell_show_picture_window(true);
    }
}

void terminal_overlay_step(int32_t dx, int32_t dy) {
    const PictureOverlay& p = terminal.picture;
    if (!p.open || !terminal_picture_floats()) return;
    // A press, a drag by one cell and a release, as the mouse would make them.
    shell_picture_press(p.left, p.top, 0, 0);
    shell_picture_drag(static_cast<int16_t>(dx * CELL_WIDTH), static_cast<int16_t>(dy * CELL_HEIGHT), true);
    shell_picture_release();
}

void terminal_overlay_mouse(int32_t col, int32_t row, unsigned long buttons) {
    const struct {
        int32_t x, y;
        unsigned long bstate;
    } event{col, row, buttons};
    PictureOverlay& p = terminal.picture;
    // The pointer in the picture window's client coordinates: the middle of its cell.
    auto client_x = [&] { return static_cast<int16_t>(std::clamp(event.x * CELL_WIDTH + CELL_WIDTH / 2 - p.left, -32768, 32767)); };
    auto client_y = [&] { return static_cast<int16_t>(std::clamp(event.y * CELL_HEIGHT + CELL_HEIGHT / 2 - p.top, -32768, 32767)); };
    if (event.bstate & BUTTON1_RELEASED) {
        if (p.button_held) shell_picture_release();
        p.button_held = false;
    } else if (p.button_held) {
        // Any other report while the button is down is the pointer moving.
        shell_picture_drag(client_x(), client_y(), true);
    } else if ((event.bstate & BUTTON1_PRESSED) && p.open && frame.shown && terminal_picture_floats()) {
        const OverlayCells& c = frame.cells;
        if (event.y >= c.row && event.y < c.row + c.rows && event.x >= c.col && event.x < c.col + c.cols) {
            p.button_held = true;
            shell_picture_press(p.left, p.top, client_x(), client_y());
        }
    }
}
