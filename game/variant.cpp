// Telling apart the four games that need numbers their files do not carry, by
// the marker string each holds in its memory image.
#include <cstdint>
#include <cstring>

#include "game/image.h"
#include "game/services.h"

uint16_t game_variant;

namespace {

// In the order they are compared at each offset; the index is the variant.
constexpr const char* MARKERS[] = {"bank", "cstart", "ffirst", "griver"};
// The longest marker and its terminating zero.
constexpr uint32_t MARKER_SPAN = 7;

// The zero-terminated string at `offset` is exactly `marker`. The caller keeps
// offset + MARKER_SPAN inside the image, so the comparison never leaves it.
bool string_is(uint32_t offset, const char* marker) {
    size_t length = std::strlen(marker);
    return std::memcmp(game.memory + offset, marker, length) == 0 && game.memory[offset + length] == 0;
}

}  // namespace

uint16_t game_detect_variant() {
    if (!game.memory || game.memory_size <= MARKER_SPAN) return 0;
    uint32_t limit = game.memory_size - MARKER_SPAN;
    // Offsets are 16-bit, so a larger image is searched only in its first 64 KiB.
    if (limit > 0x10000) limit = 0x10000;
    for (uint32_t offset = 0; offset < limit; ++offset) {
        for (uint16_t variant = 0; variant < 4; ++variant) {
            if (string_is(offset, MARKERS[variant])) {
                game_variant = variant;
                return static_cast<uint16_t>(offset);
            }
        }
    }
    return 0;
}
