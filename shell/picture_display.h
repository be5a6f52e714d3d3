#pragma once
// The picture window's logic: the picture being shown and its colour table,
// the window's position (pulled back inside the text area when it is created,
// followed while the player drags it), and the pixels that painting copies.
//
// shown_picture and bitmap are guarded by picture_lock; the window state and
// the dragging are the UI thread's.
#include <cstdint>
#include <vector>

#include "pictures/picture.h"

// Pixels of the largest picture a decoder can produce (the size of its work buffer).
inline constexpr uint32_t PICTURE_MAX_PIXELS = PIC_WORK_BUFFER_SIZE;

struct ShownPicture {
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t palette[16] = {};        // colour words: red in bits 8-10, green 4-6, blue 0-2
    const uint8_t* pixels = nullptr;  // width x height colour indices, or none
    bool has_animation = false;
};

struct BitmapColour {
    uint8_t blue, green, red, reserved;
};

// What a front-end needs to build an 8-bit bitmap of the picture.
struct PictureBitmap {
    int32_t width = 0;
    int32_t height = 0;  // negative: rows are stored top row first
    uint16_t planes = 1;
    uint16_t bit_count = 8;
    uint32_t colours_used = 16;
    BitmapColour colours[16] = {};
    uint32_t row_stride = 0;  // bytes per bitmap row: the width rounded up to a multiple of 4
};

struct PictureDisplay {
    ShownPicture shown_picture;
    PictureBitmap bitmap;
    bool window_open = false;
    bool dragging = false;
    int16_t press_x = 0;  // pointer position in the window when the drag began
    int16_t press_y = 0;
};

extern PictureDisplay picture_display;

// Makes `decoded` (or none) the picture shown and builds its bitmap with the
// gamma setting. A picture with no pixels, no area or more pixels than a
// decoder can hold counts as none. The caller holds picture_lock.
void shell_picture_take(const ShownPicture* decoded);

// Decodes picture number `picture` for display; false when there is none.
// Provided by the picture decoders; called on the game thread under picture_lock.
bool shell_decode_picture(uint32_t picture, ShownPicture* out);

// Shows or removes the picture window (UI thread; the game thread asks for it
// through platform_send_show_picture): without `show` it is removed; with it, it is
// re-created for the shown picture at the saved position, pulled
// back to at most 50 pixels inside the text area's right and bottom edges and
// to 10 when negative. With no picture to show, no window is created.
intptr_t shell_show_picture_window(bool show);

// The picture window closed itself (its command 1 or 2).
void shell_picture_window_closed();

// Dragging, in the window's client coordinates: a press stores the window's
// position as the saved one; a move with the button held follows the pointer,
// stopping 10 pixels inside the text area's right and bottom edges; a release ends it.
void shell_picture_press(int32_t window_left, int32_t window_top, int16_t x, int16_t y);
void shell_picture_drag(int16_t x, int16_t y, bool left_button_held);
void shell_picture_release();

// Copies the shown picture into `pixels` as bitmap rows (row_stride bytes each,
// padding 0) and its header into `bitmap`, under picture_lock. False when no
// picture is shown; nothing is then to be painted.
bool shell_picture_paint(std::vector<uint8_t>* pixels, PictureBitmap* bitmap);

// Everything back to its start-up state (tests).
void shell_picture_reset();
