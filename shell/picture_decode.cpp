#include "pictures/picture.h"
#include "shell/picture_display.h"

// The console front-ends show what the picture decoders give.
bool shell_decode_picture(uint32_t picture, ShownPicture* out) {
    Picture decoded{};
    if (!pic_decode(picture, &decoded)) return false;
    out->width = decoded.width;
    out->height = decoded.height;
    for (int i = 0; i < 16; ++i) out->palette[i] = decoded.palette[i];
    out->pixels = decoded.pixels;
    out->has_animation = decoded.has_animation;
    return true;
}
