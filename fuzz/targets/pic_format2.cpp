// A format-2 picture file from the fuzz data: its directory, picture blocks
// and animation sections, decoded by names from a small game memory, and the
// animation played tick by tick with every frame converted.
//   data: piece(game memory: the picture names), piece(picture file), then
//   operations of two bytes: kind, argument
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_host.h"
#include "game/image.h"
#include "game/services.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"

namespace {
constexpr uint32_t MAX_OPERATIONS = 200;
constexpr uint32_t MEMORY_SIZE = 256;
uint8_t memory[MEMORY_SIZE + 8];

void check_frame(uint16_t index) {
    uint16_t width = 0, height = 0;
    const uint8_t* mask = nullptr;
    const uint8_t* pixels = anim_get_frame(index, &width, &height, &mask);
    if (pixels) fuzz_check_pixels(pixels, width, height);
}

void step_animation() {
    const PlacedFrame* list = nullptr;
    uint16_t count = 0;
    if (anim_step(&list, &count) != 1) return;
    if (!list || count == 0 || count > ANIM_MAX_PLACED) std::abort();
    for (uint16_t i = 0; i < count; ++i) check_frame(static_cast<uint16_t>(list[i].frame));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes rest{data, size};
    FuzzBytes names = fuzz_piece(rest);
    FuzzBytes file = fuzz_piece(rest);
    fuzz_host_begin({nullptr, 0});
    // A version-4 game's memory, holding the names the game asks for.
    std::memset(memory, 0, sizeof memory);
    std::memcpy(memory, names.data, names.size < MEMORY_SIZE ? names.size : MEMORY_SIZE);
    game.version = 4;
    game.memory = memory;
    game.memory_size = MEMORY_SIZE;
    game.code_size = MEMORY_SIZE;

    std::string path = fuzz_write_file(file, ".gfx");
    if (pic_open_file(path.c_str(), 4)) {
        for (uint32_t i = 0; i < MAX_OPERATIONS && rest.size > 0 && !fuzz_clock_out(); ++i) {
            uint8_t kind = fuzz_take_byte(rest);
            uint8_t argument = fuzz_take_byte(rest);
            switch (kind % 4) {
                case 0: {
                    Picture picture{};
                    const uint8_t* pixels = pic_decode(argument, &picture);
                    if (pixels) fuzz_check_pixels(pixels, picture.width, picture.height);
                    break;
                }
                case 1:
                    for (uint8_t tick = 0; tick <= (argument & 15); ++tick) step_animation();
                    break;
                case 2: check_frame(static_cast<uint16_t>(argument | ((kind & 0x80) ? 0xFF00 : 0))); break;
                default: game_variant = argument & 3; break;
            }
        }
    }
    // The memory is ours, not the loader's: forget it before the reset releases.
    game.memory = nullptr;
    game.memory_size = 0;
    game_reset_core();
    return 0;
}
