/*
 * Fits the picture into the top half and the left half of the client area, less margins, and keeps
 * the side with the larger factor. The text rectangle starts as the whole area and gives up one
 * edge to the pane.
 */
#include "shell/platform/win32/win32_pane_layout.h"

#include <algorithm>
#include <cmath>

namespace {

// The factor that fits the picture into `room_width` x `room_height`: a whole
// one when it is at least 1.
double fitting_scale(int32_t room_width, int32_t room_height, int32_t picture_width, int32_t picture_height) {
    // Margins can use up a small window; this 0 then fails the caller's 8-pixel test, so no pane
    // is shown.
    if (room_width <= 0 || room_height <= 0) return 0;
    return std::min(static_cast<double>(room_width) / picture_width, static_cast<double>(room_height) / picture_height);
}

int32_t scaled(int32_t size, double scale) { return std::max(static_cast<int32_t>(size * scale), 1); }

}  // namespace

PaneLayout win32_pane_layout(int32_t width, int32_t height, int32_t picture_width, int32_t picture_height) {
    PaneLayout layout;
    layout.text = ShellRect{0, 0, std::max(width, 0), std::max(height, 0)};
    if (picture_width <= 0 || picture_height <= 0) return layout;
    const int32_t margins = 2 * PANE_MARGIN;
    const double above = fitting_scale(width - margins, height / 2 - margins, picture_width, picture_height);
    const double beside = fitting_scale(width / 2 - margins, height - margins, picture_width, picture_height);
    double scale = std::max(above, beside);
    // Too small for a picture of any use and the text both: the text keeps the window.
    if (scale * picture_width < 8 || scale * picture_height < 8) return layout;
    layout.shown = true;
    // A tie goes above.
    layout.beside = beside > above;
    // Rounded only after the sides are compared: a 160 x 100 picture in 600 x 400 gets 1.92 above
    // and 1.825 beside, so it goes above at factor 1.
    if (scale >= 1) scale = std::floor(scale);
    const int32_t shown_width = scaled(picture_width, scale);
    const int32_t shown_height = scaled(picture_height, scale);
    if (layout.beside) {
        layout.pane = ShellRect{0, 0, shown_width + margins, height};
        layout.picture = ShellRect{PANE_MARGIN, PANE_MARGIN, PANE_MARGIN + shown_width, PANE_MARGIN + shown_height};
        layout.text.left = layout.pane.right;
    } else {
        layout.pane = ShellRect{0, 0, width, shown_height + margins};
        const int32_t left = (width - shown_width) / 2;
        layout.picture = ShellRect{left, PANE_MARGIN, left + shown_width, PANE_MARGIN + shown_height};
        // In that example the text starts at 100 + 8 = 108.
        layout.text.top = layout.pane.bottom;
    }
    return layout;
}
