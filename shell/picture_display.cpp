/*
 * Keeps the shown picture with its bitmap header, and places, drags and paints the window that
 * shows it. shell_picture_take stores a decoded picture and builds the header,
 * shell_show_picture_window then opens a window of its size, and shell_picture_paint copies the
 * pixels out as padded rows. Taking, showing and painting meet at picture_lock, which the caller
 * of shell_picture_take must already hold. The window's position lives in the settings, so a drag
 * carries over to the next window.
 */
#include "shell/picture_display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "shell/console.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "shell/sync.h"

PictureDisplay picture_display;

namespace {

constexpr int32_t CREATE_INSET = 50;  // a new window starts at least this far inside the text area
constexpr int32_t DRAG_INSET = 10;    // a dragged window stops this far inside
constexpr int32_t NEGATIVE_RESTART = 10;

// Edges are worked out in 64 bits, where the sums cannot overflow, and brought back into range
// here.
int32_t saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// With an extent of 640, a saved 700 becomes 590, -30 becomes 10, and 0 stays 0. An extent below
// 50 makes the limit itself negative, so the result is again 10.
int32_t creation_edge(int32_t saved, int32_t extent) {
    int64_t edge = std::min<int64_t>(saved, static_cast<int64_t>(extent) - CREATE_INSET);
    return edge < 0 ? NEGATIVE_RESTART : saturate(edge);
}

// The pointer is measured inside the window, which moves along with it, so each move adds only the
// distance from the press point. Saved 100, press 40 and pointer 45 give 105; the window then
// catches up and the pointer is back near 40. An extent of 640 stops the edge at 630.
int32_t dragged_edge(int32_t saved, int16_t pointer, int16_t press, int32_t extent) {
    int64_t edge = static_cast<int64_t>(saved) + (pointer - press);
    return saturate(std::min<int64_t>(edge, static_cast<int64_t>(extent) - DRAG_INSET));
}

// Gamma goes into the colours here, so a changed setting shows only once the bitmap is built
// again.
void build_bitmap(const ShownPicture& picture, PictureBitmap* bitmap) {
    *bitmap = PictureBitmap{};
    bitmap->width = picture.width;
    bitmap->height = -static_cast<int32_t>(picture.height);
    for (int k = 0; k < 16; ++k) {
        const uint16_t word = picture.palette[k];
        BitmapColour& colour = bitmap->colours[k];
        // The casts keep eight bits, so a neighbouring colour's bits come along: 0x0345 passes
        // 0x03, 0x34 and 0x45 to pic_colour_level.
        colour.red = pic_colour_level(static_cast<uint8_t>(word >> 8), settings.gfx_gamma);
        colour.green = pic_colour_level(static_cast<uint8_t>(word >> 4), settings.gfx_gamma);
        colour.blue = pic_colour_level(static_cast<uint8_t>(word), settings.gfx_gamma);
        colour.reserved = 0;
    }
    // A width of 5 gives 8 bytes a row; a width of 8 stays 8.
    bitmap->row_stride = (static_cast<uint32_t>(picture.width) + 3u) & ~3u;
}

}  // namespace

// Only the pointer to the pixels is copied, so the decoder's buffer must stay unchanged while it
// is shown. An unusable picture is replaced by an empty one, which leaves showing and painting
// nothing to do.
void shell_picture_take(const ShownPicture* decoded) {
    ShownPicture& shown = picture_display.shown_picture;
    const bool usable = decoded != nullptr && decoded->pixels != nullptr && decoded->width > 0 &&
                        decoded->height > 0 &&
                        static_cast<uint32_t>(decoded->width) * decoded->height <= PICTURE_MAX_PIXELS;
    shown = usable ? *decoded : ShownPicture{};
    build_bitmap(shown, &picture_display.bitmap);
}

intptr_t shell_show_picture_window(bool show) {
    PictureDisplay& d = picture_display;
    if (!show) {
        if (d.window_open) platform_picture_window_destroy();
        d.window_open = false;
        return 0;
    }
    // Held until the new window exists, so the picture cannot change between the check and the
    // creation. The mutex is not recursive: shell_picture_paint must not be called from within
    // these platform calls.
    std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
    if (d.window_open) {
        // The position is fetched before the window is destroyed, so the new one opens where the
        // old one stood.
        platform_picture_window_position(&settings.gfx_left, &settings.gfx_top);
        platform_picture_window_destroy();
        d.window_open = false;
    }
    settings.gfx_left = creation_edge(settings.gfx_left, console.text_width);
    settings.gfx_top = creation_edge(settings.gfx_top, console.text_height);
    // A request whose picture could not be decoded leaves no window: there is nothing to paint.
    if (d.shown_picture.pixels != nullptr) {
        platform_picture_window_create(settings.gfx_left, settings.gfx_top, d.shown_picture.width,
                                       d.shown_picture.height);
        d.window_open = true;
    }
    return 0;
}

// The window is already going, so clearing window_open keeps the next show or hide from destroying
// it again.
void shell_picture_window_closed() {
    picture_display.window_open = false;
    picture_display.dragging = false;
}

void shell_picture_press(int32_t window_left, int32_t window_top, int16_t x, int16_t y) {
    PictureDisplay& d = picture_display;
    d.dragging = true;
    // Drags add to the saved position, so it must first match where the window really is.
    settings.gfx_left = window_left;
    settings.gfx_top = window_top;
    d.press_x = x;
    d.press_y = y;
}

void shell_picture_drag(int16_t x, int16_t y, bool left_button_held) {
    PictureDisplay& d = picture_display;
    if (!left_button_held || !d.dragging) return;
    // No lower bound here: the next creation brings a negative position back.
    settings.gfx_left = dragged_edge(settings.gfx_left, x, d.press_x, console.text_width);
    settings.gfx_top = dragged_edge(settings.gfx_top, y, d.press_y, console.text_height);
    platform_picture_window_move(settings.gfx_left, settings.gfx_top);
}

void shell_picture_release() { picture_display.dragging = false; }

// The caller gets its own copy and can draw it after the lock is released, while a tick or a new
// picture changes the original. On false, neither output is touched.
bool shell_picture_paint(std::vector<uint8_t>* pixels, PictureBitmap* bitmap) {
    std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
    const ShownPicture& shown = picture_display.shown_picture;
    if (shown.pixels == nullptr) return false;
    *bitmap = picture_display.bitmap;
    const uint32_t stride = bitmap->row_stride;
    // Filling with 0 first takes care of the padding, since the loop writes only `width` bytes of
    // each row.
    pixels->assign(static_cast<size_t>(stride) * shown.height, 0);
    for (uint32_t y = 0; y < shown.height; ++y) {
        const uint8_t* source = shown.pixels + static_cast<size_t>(y) * shown.width;
        uint8_t* row = pixels->data() + static_cast<size_t>(y) * stride;
        // Colour indices above 15 would point past the 16 colours.
        for (uint32_t x = 0; x < shown.width; ++x) row[x] = source[x] & 0x0F;
    }
    return true;
}

// Takes no lock and does not destroy an open window, so neither a window nor another thread's use
// of the picture may be outstanding.
void shell_picture_reset() { picture_display = PictureDisplay{}; }
