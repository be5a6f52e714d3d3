// Display colours for a picture: each 3-bit field scaled to 0-224 and
// gamma-corrected; and the layout of a bitmap whose rows are padded to 4 bytes.
#include <cmath>
#include <cstring>

#include "pictures/picture.h"

uint8_t pic_colour_level(uint8_t field, double gamma) {
    // A gamma of 0 or below would make the exponent infinite or negative.
    if (!(gamma > 0)) gamma = 1.0;
    double level = std::pow(double(field & 7) * 32.0, 1.0 / gamma);
    return level > 255.0 ? uint8_t{255} : static_cast<uint8_t>(level);
}

void pic_colour_table(const ColourWord palette[PIC_PALETTE_SIZE], double gamma,
                      DisplayColour out[PIC_PALETTE_SIZE]) {
    uint8_t levels[8];
    for (uint8_t v = 0; v < 8; ++v) levels[v] = pic_colour_level(v, gamma);
    for (int i = 0; i < PIC_PALETTE_SIZE; ++i)
        out[i] = {levels[colour_red(palette[i])], levels[colour_green(palette[i])], levels[colour_blue(palette[i])]};
}

uint16_t pic_row_stride(uint16_t width) { return static_cast<uint16_t>((uint32_t{width} + 3) & ~3u); }

void pic_copy_rows(const Picture& picture, uint8_t* bitmap, uint16_t stride) {
    for (uint32_t y = 0; y < picture.height; ++y) {
        uint8_t* row = bitmap + y * stride;
        uint16_t copied = picture.width < stride ? picture.width : stride;
        if (picture.pixels) std::memcpy(row, picture.pixels + y * picture.width, copied);
        else copied = 0;
        std::memset(row + copied, 0, stride - copied);
    }
}
