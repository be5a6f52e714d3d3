/*
 * Checks how game_detect_variant recognises a game by a marker string in its memory. It returns
 * the offset of the marker and sets game_variant, or returns 0 and leaves game_variant alone. Each
 * case places one text in a fresh image and compares both results.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/services.h"
#include "support/test_host.h"
#include "support/test_image.h"

namespace {

struct VariantCase {
    const char* what;
    uint32_t memory_size;
    uint32_t at;
    std::string text;  // written at `at`, with its zero unless it reaches the end of memory
    uint16_t found;
    uint16_t variant;  // game_variant afterwards; it starts at 2
};

TEST(GameVariant, FoundByWholeMarkerStrings) {
    const VariantCase cases[] = {
        {"cstart at 500", 0x10000, 500, "cstart", 500, 1},
        {"the first marker in memory wins", 0x10000, 300, "griver", 300, 3},
        {"bank", 0x1000, 10, "bank", 10, 0},
        {"a longer string is no marker", 0x10000, 500, "griverX", 0, 2},
        {"a string that merely ends with a marker", 0x10000, 500, "xbank", 501, 0},
        {"no marker keeps the earlier variant", 0x10000, 500, "nothing", 0, 2},
        {"a marker too close to the end", 0x100, 0x100 - 7, "bank", 0, 2},
        {"the last offset searched", 0x100, 0x100 - 8, "griver", 0x100 - 8, 3},
        {"ffirst", 0x1000, 0x20, "ffirst", 0x20, 2},
        {"an image smaller than a marker", 7, 0, "bank", 0, 2},
        {"a large image is searched in its first 64 KiB", 0x20000, 0x10010, "bank", 0, 2},
    };
    // The last offset searched is the memory size less 8. In 0x100 bytes that is 248, so "bank" at
    // 249 is missed although it would fit with its zero.
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(4, c.memory_size);
        std::memcpy(&image.bytes[c.at], c.text.c_str(), c.text.size());
        // Starting from 2 shows whether the variant was kept. "ffirst" also gives 2, so for that
        // case only the returned offset proves a match.
        game_variant = 2;
        EXPECT_EQ(game_detect_variant(), c.found) << c.what;
        EXPECT_EQ(game_variant, c.variant) << c.what;
    }
}

TEST(GameVariant, StringsRunningToTheEndAreReadSafely) {
    test_host_reset();
    TestImage image(4, 0x100);
    // Memory without a single zero: a string from any offset runs to the end, and each one begins
    // like "bank".
    std::memset(image.bytes.data(), 'b', 0x100);
    EXPECT_EQ(game_detect_variant(), 0);
}

}  // namespace
