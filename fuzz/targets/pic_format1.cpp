// A format-1 picture file from the fuzz data, opened for a game of version 0
// to 3 and decoded picture by picture; every result is checked as the display
// would use it.
//   data: version byte, piece(picture file), then picture numbers (one byte each)
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_host.h"
#include "game/services.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"

namespace {
constexpr uint32_t MAX_DECODES = 32;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    uint8_t version = fuzz_take_byte(rest) & 3;
    FuzzBytes file = fuzz_piece(rest);
    fuzz_host_begin({nullptr, 0});
    std::string path = fuzz_write_file(file, ".gfx");
    if (pic_open_file(path.c_str(), version)) {
        for (uint32_t i = 0; i < MAX_DECODES && rest.size > 0; ++i) {
            Picture picture{};
            const uint8_t* pixels = pic_decode(fuzz_take_byte(rest), &picture);
            if (pixels != picture.pixels && picture.pixels) std::abort();
            if (pixels) fuzz_check_pixels(pixels, picture.width, picture.height);
        }
    }
    game_reset_core();
    return 0;
}
