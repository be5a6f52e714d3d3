// Telling apart the four games that need numbers their files do not carry, by
// the marker string each holds in its memory image.
#include <cstdint>
#include <cstring>

#include "game/image.h"
#include "game/services.h"
#include "game/variants.h"

uint16_t game_variant;

namespace {

// The zero-terminated string at `offset` is exactly `marker`. The caller keeps
// offset + GAME_MARKER_SPAN inside the image, so the comparison never leaves it.
bool string_is(uint32_t offset, const char* marker) {
    size_t length = std::strlen(marker);
    return std::memcmp(game.memory + offset, marker, length) == 0 && game.memory[offset + length] == 0;
}

}  // namespace

uint16_t game_detect_variant() {
    if (!game.memory || game.memory_size <= GAME_MARKER_SPAN) return 0;
    const uint32_t limit = game_marker_search_end(game.memory_size);
    for (uint32_t offset = 0; offset < limit; ++offset) {
        for (uint16_t variant = 0; variant < 4; ++variant) {
            if (string_is(offset, GAME_MARKERS[variant])) {
                game_variant = variant;
                return static_cast<uint16_t>(offset);
            }
        }
    }
    return 0;
}
