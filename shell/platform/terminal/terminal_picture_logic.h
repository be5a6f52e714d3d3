#pragma once
// The picture overlay's geometry and colours. A cell shows two picture
// samples, one above the other, with the upper half-block character: the
// foreground is the upper sample, the background the lower. Samples are square
// in a terminal whose cells are twice as tall as wide.
#include <cstdint>
#include <vector>

#include "shell/picture_display.h"

struct OverlayCells {
    int32_t col, row;    // top-left cell; may lie off the screen
    int32_t cols, rows;  // size in cells, at least 1 by 1
    bool operator==(const OverlayCells&) const = default;
};

// Where a picture window at (left, top) pixels with the picture's size lies on
// a screen of `screen_cols` by `screen_rows` cells. The picture is scaled down,
// never up, to fit the screen's width and half of the text rows below the
// status row, so the newest lines stay in view.
OverlayCells terminal_overlay_cells(int32_t left, int32_t top, int32_t width, int32_t height, int32_t screen_cols,
                                    int32_t screen_rows);

// The picture pane: the top rows of the screen, above the status row, which
// the text never runs under. It takes at most PANE_SHARE_PERCENT of the rows
// and leaves the console at least PANE_MIN_CONSOLE_ROWS (the status row
// included); where that leaves it fewer than PANE_MIN_ROWS, or the screen is
// narrower than PANE_MIN_COLS, there is no pane and the text has the screen.
inline constexpr int32_t PANE_SHARE_PERCENT = 40;
inline constexpr int32_t PANE_MIN_ROWS = 4;
inline constexpr int32_t PANE_MIN_CONSOLE_ROWS = 8;
inline constexpr int32_t PANE_MIN_COLS = 16;

// Where a picture of `width` by `height` pixels lies in the pane of a screen
// of `screen_cols` by `screen_rows` cells: scaled down (never up) to the
// room, keeping its aspect ratio, centred across the screen, in row 0. The
// pane is as tall as the picture; rows is 0 when there is no pane.
OverlayCells terminal_pane_cells(int32_t width, int32_t height, int32_t screen_cols, int32_t screen_rows);

struct Rgb {
    uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// Averages the picture's pixels over a grid of `cols` by `sample_rows` samples
// (each sample the box of pixels it covers), row by row.
std::vector<Rgb> terminal_sample_picture(const std::vector<uint8_t>& pixels, const PictureBitmap& bitmap, int32_t cols,
                                         int32_t sample_rows);

// The nearest colour of the 256-colour palette's cube and grey ramp (16 to 255;
// the first 16 follow the player's terminal theme, so they are not used).
int terminal_colour_256(Rgb colour);

// The nearest of the eight basic colours (COLOR_BLACK to COLOR_WHITE).
int terminal_colour_8(Rgb colour);

// 0 (dark) to 4 (bright), for terminals without colours.
int terminal_shade(Rgb colour);
