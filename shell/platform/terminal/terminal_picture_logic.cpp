/*
 * Turns a picture's pixel size into a rectangle of terminal cells, and its pixels into colours a
 * terminal can show. The floating window and the pane share one scaling step and differ in the
 * room they offer it and in how they place the result. Sampling averages the palette's colours
 * over a grid, and each average can then be matched to 256 colours, eight colours or a brightness
 * step. Nothing here keeps state or touches the screen, so results depend on the arguments alone.
 */
#include "shell/platform/terminal/terminal_picture_logic.h"

#include <algorithm>
#include <cmath>

#include "shell/platform/terminal/terminal_cells.h"

namespace {

constexpr int SAMPLES_PER_CELL = 2;
constexpr uint8_t CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};

int distance(Rgb a, int r, int g, int b) {
    int dr = a.red - r, dg = a.green - g, db = a.blue - b;
    // Weighted towards green, as the eye is.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

// The strict comparison leaves a tie with the lower level: 115 lies midway between 95 and 135 and
// gives index 1.
int nearest_level(uint8_t value) {
    int best = 0;
    for (int k = 1; k < 6; ++k)
        if (std::abs(CUBE_LEVELS[k] - value) < std::abs(CUBE_LEVELS[best] - value)) best = k;
    return best;
}

// Cells of a picture scaled down, never up, to fit `fit_cols` by `fit_rows` cells.
OverlayCells scaled_to(int32_t width, int32_t height, int32_t fit_cols, int32_t fit_rows) {
    // Needs a positive width and height, which both callers check first. For 320 by 200 pixels in
    // 80 by 9 cells the height decides: 18 / 200 = 0.09, giving 29 columns and 9 rows.
    const double scale = std::min({1.0, static_cast<double>(fit_cols) / width,
                                   static_cast<double>(fit_rows) * SAMPLES_PER_CELL / height});
    const int32_t cols = std::max(1, static_cast<int32_t>(std::lround(width * scale)));
    // Part of a cell still needs a whole row. The tiny subtraction stops a rounding error just
    // above a whole number from adding a row beyond the room.
    const int32_t rows = std::max(1, static_cast<int32_t>(std::ceil(height * scale / SAMPLES_PER_CELL - 1e-9)));
    return {0, 0, cols, rows};
}

}  // namespace

OverlayCells terminal_overlay_cells(int32_t left, int32_t top, int32_t width, int32_t height, int32_t screen_cols,
                                    int32_t screen_rows) {
    OverlayCells cells{cell_of(left, CELL_WIDTH), cell_of(top, CELL_HEIGHT), 1, 1};
    if (width <= 0 || height <= 0) return cells;
    const OverlayCells size = scaled_to(width, height, std::max(screen_cols, 1), std::max((screen_rows - 1) / 2, 1));
    cells.cols = size.cols;
    cells.rows = size.rows;
    return cells;
}

OverlayCells terminal_pane_cells(int32_t width, int32_t height, int32_t screen_cols, int32_t screen_rows) {
    // 24 rows give min(9, 16) = 9. With 12 rows both limits are 4, just enough; with 11 the second
    // is 3 and there is no pane.
    const int32_t room = std::min(screen_rows * PANE_SHARE_PERCENT / 100, screen_rows - PANE_MIN_CONSOLE_ROWS);
    if (width <= 0 || height <= 0 || room < PANE_MIN_ROWS || screen_cols < PANE_MIN_COLS) return {0, 0, 0, 0};
    OverlayCells cells = scaled_to(width, height, screen_cols, room);
    cells.col = (screen_cols - cells.cols) / 2;
    return cells;
}

std::vector<Rgb> terminal_sample_picture(const std::vector<uint8_t>& pixels, const PictureBitmap& bitmap, int32_t cols,
                                         int32_t sample_rows) {
    std::vector<Rgb> samples;
    const int64_t width = bitmap.width;
    const int64_t height = bitmap.height < 0 ? -static_cast<int64_t>(bitmap.height) : bitmap.height;
    const int64_t stride = bitmap.row_stride;
    // With the stride at least the width and this many bytes present, every index computed below
    // stays inside the buffer.
    if (cols <= 0 || sample_rows <= 0 || width <= 0 || height <= 0 || stride < width ||
        pixels.size() < static_cast<size_t>(stride * height))
        return samples;
    samples.reserve(static_cast<size_t>(cols) * static_cast<size_t>(sample_rows));
    for (int64_t sy = 0; sy < sample_rows; ++sy) {
        const int64_t y0 = sy * height / sample_rows;
        // Boxes meet without overlapping when shrinking; with more samples than pixels a box would
        // be empty, so it takes at least one.
        const int64_t y1 = std::max(y0 + 1, (sy + 1) * height / sample_rows);
        for (int64_t sx = 0; sx < cols; ++sx) {
            const int64_t x0 = sx * width / cols;
            const int64_t x1 = std::max(x0 + 1, (sx + 1) * width / cols);
            uint32_t red = 0, green = 0, blue = 0, count = 0;
            for (int64_t y = y0; y < y1 && y < height; ++y) {
                for (int64_t x = x0; x < x1 && x < width; ++x) {
                    const BitmapColour& c = bitmap.colours[pixels[static_cast<size_t>(y * stride + x)] & 0x0F];
                    red += c.red;
                    green += c.green;
                    blue += c.blue;
                    ++count;
                }
            }
            if (count == 0) count = 1;
            // Adding half the count rounds to the nearest value instead of down.
            samples.push_back({static_cast<uint8_t>((red + count / 2) / count), static_cast<uint8_t>((green + count / 2) / count),
                               static_cast<uint8_t>((blue + count / 2) / count)});
        }
    }
    return samples;
}

int terminal_colour_256(Rgb colour) {
    const int r = nearest_level(colour.red), g = nearest_level(colour.green), b = nearest_level(colour.blue);
    const int cube = 16 + 36 * r + 6 * g + b;
    const int cube_distance = distance(colour, CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);
    // The grey ramp: 232 + k is the level 8 + 10k.
    const int average = (colour.red + colour.green + colour.blue) / 3;
    // Adding 5 rounds to the nearest step: an average of 128 gives k = 12, level 128.
    const int k = std::clamp((average - 8 + 5) / 10, 0, 23);
    const int level = 8 + 10 * k;
    // A tie goes to the cube. White is exact there (231), while the ramp ends at 238.
    return distance(colour, level, level, level) < cube_distance ? 232 + k : cube;
}

int terminal_colour_8(Rgb colour) {
    // The curses numbering: bit 0 red, bit 1 green, bit 2 blue.
    int best = 0, best_distance = 0;
    for (int c = 0; c < 8; ++c) {
        const int d = distance(colour, (c & 1) ? 205 : 0, (c & 2) ? 205 : 0, (c & 4) ? 205 : 0);
        if (c == 0 || d < best_distance) {
            best = c;
            best_distance = d;
        }
    }
    return best;
}

int terminal_shade(Rgb colour) {
    const int luminance = (299 * colour.red + 587 * colour.green + 114 * colour.blue) / 1000;
    // The weights add up to 1000, so luminance stays within 255; 51 gives shade 0 and 52 gives 1.
    return std::min(4, luminance * 5 / 256);
}
