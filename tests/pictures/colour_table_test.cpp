/*
 * Checks how 3-bit palette fields become display colours under a gamma, and how decoded pixels are
 * copied into bitmap rows padded to four bytes. The functions are called directly on local arrays,
 * so no picture file or fixture is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pictures/picture.h"

namespace {

TEST(ColourTable, LevelsFollowTheGamma) {
    struct Case {
        double gamma;
        std::vector<int> levels;
    };
    // The levels fit (32 * v) to the power 1/gamma, cut to a whole number and capped at 255. With
    // gamma 2, v = 3 gives the root of 96, 9.8, so 9; with gamma 0.5, v = 1 gives 32 squared,
    // 1024, so 255.
    const Case cases[] = {
        {1.0, {0, 32, 64, 96, 128, 160, 192, 224}},
        {1.01, {0, 30, 61, 91, 121, 152, 182, 212}},
        {0.5, {0, 255, 255, 255, 255, 255, 255, 255}},
        {2.0, {0, 5, 8, 9, 11, 12, 13, 14}},
        {0.0, {0, 32, 64, 96, 128, 160, 192, 224}},  // unusable gammas count as 1
        {-2.0, {0, 32, 64, 96, 128, 160, 192, 224}},
        {std::nan(""), {0, 32, 64, 96, 128, 160, 192, 224}},
    };
    for (const auto& c : cases) {
        std::vector<int> levels;
        for (uint8_t v = 0; v < 8; ++v) levels.push_back(pic_colour_level(v, c.gamma));
        EXPECT_EQ(levels, c.levels) << c.gamma;
    }
}

TEST(ColourTable, EachFieldFeedsItsOwnChannel) {
    // Red, green and blue sit in successive hex digits, and only the low three bits of each count:
    // 0x0123 gives 32, 64, 96, while 0xF888 gives black.
    ColourWord palette[16] = {0x0777, 0x0700, 0x0070, 0x0007, 0xF888, 0x0123};
    DisplayColour out[16];
    pic_colour_table(palette, 1.0, out);
    const DisplayColour expected[] = {{224, 224, 224}, {224, 0, 0}, {0, 224, 0}, {0, 0, 224}, {0, 0, 0}, {32, 64, 96}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].red, expected[i].red) << i;
        EXPECT_EQ(out[i].green, expected[i].green) << i;
        EXPECT_EQ(out[i].blue, expected[i].blue) << i;
    }
}

TEST(ColourTable, BitmapRowsArePaddedToFourBytes) {
    const std::pair<uint16_t, uint16_t> strides[] = {{13, 16}, {16, 16}, {0, 0}, {1, 4}, {320, 320}};
    for (const auto& [width, stride] : strides) EXPECT_EQ(pic_row_stride(width), stride) << width;

    std::vector<uint8_t> pixels(13 * 2);
    // Values run from 1 to 15, never 0, so a copied pixel cannot pass for padding; the 0xAA fill
    // below shows whether padding is really written.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(1 + i % 15);
    Picture picture{};
    picture.width = 13;
    picture.height = 2;
    picture.pixels = pixels.data();
    std::vector<uint8_t> bitmap(16 * 2, 0xAA);
    pic_copy_rows(picture, bitmap.data(), 16);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(bitmap[y * 16 + x], x < 13 ? pixels[y * 13 + x] : 0) << x << "," << y;

    picture.pixels = nullptr;  // no picture: an empty area, never a read of nothing
    pic_copy_rows(picture, bitmap.data(), 16);
    EXPECT_EQ(bitmap, std::vector<uint8_t>(32, 0));
}

}  // namespace
