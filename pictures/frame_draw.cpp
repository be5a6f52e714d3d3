// Drawing an animation frame onto a picture: the one place that reads the
// masks that the authoring kit writes (one bit per pixel, leftmost pixel in
// the most significant bit, a set bit drawn).
#include "pictures/picture.h"

void pic_draw_frame(uint8_t* canvas, uint16_t canvas_width, uint16_t canvas_height, int32_t x, int32_t y,
                    const uint8_t* pixels, uint16_t width, uint16_t height, const uint8_t* mask,
                    uint16_t mask_size) {
    // Rows may be padded (to a plane's width, say): their size follows from the mask's.
    const uint32_t mask_row = height && mask ? mask_size / height : 0;
    for (uint32_t fy = 0; fy < height; ++fy) {
        const int64_t cy = int64_t{y} + fy;
        if (cy < 0 || cy >= canvas_height) continue;
        for (uint32_t fx = 0; fx < width; ++fx) {
            const int64_t cx = int64_t{x} + fx;
            if (cx < 0 || cx >= canvas_width) continue;
            if (mask) {
                const uint32_t byte = fx / 8;
                if (byte >= mask_row || !((mask[fy * mask_row + byte] >> (7 - fx % 8)) & 1)) continue;
            }
            canvas[cy * canvas_width + cx] = pixels[fy * width + fx];
        }
    }
}

void pic_draw_placed_frames(uint8_t* canvas, uint16_t canvas_width, uint16_t canvas_height, const PlacedFrame* list,
                            uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t width = 0, height = 0;
        const uint8_t* mask = nullptr;
        const uint8_t* pixels = anim_get_frame(static_cast<uint16_t>(list[i].frame), &width, &height, &mask);
        if (pixels == nullptr) continue;
        const uint16_t mask_size = picture_file.frames[list[i].frame].image.mask_size;
        pic_draw_frame(canvas, canvas_width, canvas_height, static_cast<int16_t>(list[i].x),
                       static_cast<int16_t>(list[i].y), pixels, width, height, mask, mask_size);
    }
}
