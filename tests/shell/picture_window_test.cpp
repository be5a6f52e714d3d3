/*
 * Checks the way of a picture from the game to the screen: palette words become colours, pixels
 * become a padded bitmap, and the window is placed, replaced and dragged. show() hands a picture
 * to shell_picture_take, which fills picture_display; shell_picture_paint and
 * shell_show_picture_window then work from that, so a picture has to be taken first. The window's
 * position is kept in settings.gfx_left and settings.gfx_top, while the fake platform records what
 * was created and where.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/host.h"
#include "shell/picture_display.h"
#include "shell/settings.h"
#include "shell_fixture.h"

namespace {

struct GammaCase {
    const char* name;
    double gamma;
    uint8_t levels[8];
    friend void PrintTo(const GammaCase& c, std::ostream* os) { *os << c.name; }
};

class ColourLevelTest : public ::testing::TestWithParam<GammaCase> {};

TEST_P(ColourLevelTest, EachFieldValueGivesItsLevel) {
    for (uint8_t field = 0; field < 8; ++field)
        EXPECT_EQ(pic_colour_level(field, GetParam().gamma), GetParam().levels[field]) << "field " << int(field);
}

// The expected levels fit the field times 32, raised to 1/gamma, cut to a whole number and capped
// at 255. For gamma 2, field 1 gives the root of 32, about 5.66, so 5; for gamma 0.5 it gives 32
// squared, 1024, so 255.
INSTANTIATE_TEST_SUITE_P(
    Gammas, ColourLevelTest,
    ::testing::Values(GammaCase{"One", 1.0, {0, 32, 64, 96, 128, 160, 192, 224}},
                      GammaCase{"FirstRun", 1.01, {0, 30, 61, 91, 121, 152, 182, 212}},
                      GammaCase{"Two", 2.0, {0, 5, 8, 9, 11, 12, 13, 14}},
                      GammaCase{"Half", 0.5, {0, 255, 255, 255, 255, 255, 255, 255}},
                      // Not a usable exponent: taken as 1.
                      GammaCase{"Zero", 0.0, {0, 32, 64, 96, 128, 160, 192, 224}},
                      GammaCase{"Negative", -2.0, {0, 32, 64, 96, 128, 160, 192, 224}},
                      GammaCase{"NotANumber", std::nan(""), {0, 32, 64, 96, 128, 160, 192, 224}}),
    [](const auto& info) { return std::string(info.param.name); });

class PictureWindowTest : public ShellTest {
protected:
    // The shell keeps a pointer to these pixels, not a copy, so they belong to the fixture and
    // outlive show(). Each call of show() refills the vector and may move it, which is harmless
    // because the new address is handed over at once.
    std::vector<uint8_t> pixels;

    void show(uint16_t width, uint16_t height, std::initializer_list<uint16_t> palette = {}) {
        ShownPicture picture;
        picture.width = width;
        picture.height = height;
        int k = 0;
        for (uint16_t word : palette) picture.palette[k++] = word;
        pixels.assign(static_cast<size_t>(width) * height, 0);
        // Indices run from 1 to 15 and are never 0, so a picture pixel can't be mistaken for row
        // padding.
        for (size_t p = 0; p < pixels.size(); ++p) pixels[p] = static_cast<uint8_t>(1 + p % 15);
        picture.pixels = pixels.empty() ? nullptr : pixels.data();
        shell_picture_take(&picture);
    }
    void text_area(int32_t width, int32_t height) {
        console.text_width = width;
        console.text_height = height;
    }
};

TEST_F(PictureWindowTest, PaletteFieldsGiveTheirOwnChannelOnly) {
    // Red, green and blue are the low three bits of the third, second and first hex digit from the
    // right. 7 gives 7 * 32 = 224. F888 sets only bits outside these fields and so comes out
    // black.
    show(4, 1, {0x0777, 0x0700, 0x0070, 0x0007, 0xF888});
    const BitmapColour* c = picture_display.bitmap.colours;
    EXPECT_EQ((std::vector<int>{c[0].red, c[0].green, c[0].blue}), (std::vector<int>{224, 224, 224}));
    EXPECT_EQ((std::vector<int>{c[1].red, c[1].green, c[1].blue}), (std::vector<int>{224, 0, 0}));
    EXPECT_EQ((std::vector<int>{c[2].red, c[2].green, c[2].blue}), (std::vector<int>{0, 224, 0}));
    EXPECT_EQ((std::vector<int>{c[3].red, c[3].green, c[3].blue}), (std::vector<int>{0, 0, 224}));
    EXPECT_EQ((std::vector<int>{c[4].red, c[4].green, c[4].blue}), (std::vector<int>{0, 0, 0}));
}

TEST_F(PictureWindowTest, BitmapRowsArePaddedToFourBytesWithZeros) {
    show(13, 2);
    EXPECT_EQ(picture_display.bitmap.row_stride, 16u);
    // A negative height marks a bitmap whose first row is the top one, as in Windows bitmaps. The
    // rows can then be copied in the picture's own order.
    EXPECT_EQ(picture_display.bitmap.height, -2);
    std::vector<uint8_t> bitmap;
    PictureBitmap header;
    ASSERT_TRUE(shell_picture_paint(&bitmap, &header));
    ASSERT_EQ(bitmap.size(), 32u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 13; ++x) EXPECT_EQ(bitmap[y * 16 + x], pixels[y * 13 + x]);
        for (int x = 13; x < 16; ++x) EXPECT_EQ(bitmap[y * 16 + x], 0);
    }
    // A width that is already a multiple of four gets no padding.
    show(16, 1);
    EXPECT_EQ(picture_display.bitmap.row_stride, 16u);
}

TEST_F(PictureWindowTest, PaintKeepsColourIndicesInsideThePalette) {
    show(2, 1);
    // Changed after the hand-over, and paint still sees it, since the pixels are read when
    // painting. Only the low four bits are kept, so F3 becomes 3, inside the 16 colours.
    pixels[0] = 0xF3;
    std::vector<uint8_t> bitmap;
    PictureBitmap header;
    ASSERT_TRUE(shell_picture_paint(&bitmap, &header));
    EXPECT_EQ(bitmap[0], 0x03);
}

TEST_F(PictureWindowTest, PicturesThatCannotBeShownCountAsNone) {
    struct Case {
        uint16_t width, height;
        // In turn: no width, no height, no pixels, and 80000 pixels, which is refused for its size
        // although the pointer is valid.
        bool pixels;
    } cases[] = {{0, 10, true}, {10, 0, true}, {10, 10, false}, {400, 200, true}};
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(PICTURE_MAX_PIXELS * 2, 1);
        ShownPicture picture;
        picture.width = c.width;
        picture.height = c.height;
        picture.pixels = c.pixels ? buffer.data() : nullptr;
        shell_picture_take(&picture);
        std::vector<uint8_t> bitmap;
        PictureBitmap header;
        EXPECT_FALSE(shell_picture_paint(&bitmap, &header)) << c.width << "x" << c.height;
        shell_show_picture_window(1);
        EXPECT_FALSE(fake.picture_window);
    }
}

struct PlacementCase {
    const char* name;
    int32_t saved_left, saved_top;
    int32_t left, top;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PicturePlacementTest : public PictureWindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PicturePlacementTest, NewWindowIsPulledBackInsideTheTextArea) {
    text_area(240, 268);
    settings.gfx_left = GetParam().saved_left;
    settings.gfx_top = GetParam().saved_top;
    show(30, 20);
    shell_show_picture_window(1);
    ASSERT_TRUE(fake.picture_window);
    EXPECT_EQ(fake.picture_left, GetParam().left);
    EXPECT_EQ(fake.picture_top, GetParam().top);
    EXPECT_EQ(fake.picture_width, 30);
    EXPECT_EQ(fake.picture_height, 20);
    // The pulled-back position is the one kept.
    EXPECT_EQ(settings.gfx_left, GetParam().left);
    EXPECT_EQ(settings.gfx_top, GetParam().top);
}

// The text area is 240 by 268. A position too far right or down comes back to 50 short of the
// edge, 190 and 218, and a negative one becomes 10. The top of 5 in "Negative" stays, so 10
// replaces negative values and is not a lower limit. "Extreme" shows that the ends of the integer
// range follow the same rules.
INSTANTIATE_TEST_SUITE_P(Positions, PicturePlacementTest,
                         ::testing::Values(PlacementCase{"Inside", 50, 30, 50, 30},
                                           PlacementCase{"PastBothEdges", 500, 400, 190, 218},
                                           PlacementCase{"Negative", -20, 5, 10, 5},
                                           PlacementCase{"Extreme", std::numeric_limits<int32_t>::min(),
                                                         std::numeric_limits<int32_t>::max(), 10, 218}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureWindowTest, ReplacingTheWindowKeepsWhereTheOldOneWas) {
    text_area(240, 268);
    show(30, 20);
    shell_show_picture_window(1);
    // No drag has told the shell about this move, so the new window can land here only if the old
    // one is asked for its position before it goes.
    platform_picture_window_move(70, 80);  // the player moved it in some way of the platform's
    shell_show_picture_window(2);
    EXPECT_EQ(fake.picture_creates, 2);
    EXPECT_EQ(fake.picture_left, 70);
    EXPECT_EQ(fake.picture_top, 80);
}

TEST_F(PictureWindowTest, ModeZeroOnlyRemovesTheWindow) {
    show(30, 20, {0x0700});
    shell_show_picture_window(1);
    // A copy, because the colours live in the shared picture_display and a reference would follow
    // any change.
    const BitmapColour before = picture_display.bitmap.colours[0];
    host_show_picture(5, 0);
    EXPECT_FALSE(fake.picture_window);
    // Requests are recorded as mode, then picture number, the reverse of the order in
    // host_show_picture.
    EXPECT_EQ(fake.show_requests.back(), (std::pair<uint8_t, uint32_t>{0, 5}));
    EXPECT_EQ(picture_display.shown_picture.pixels, pixels.data());
    EXPECT_EQ(picture_display.bitmap.colours[0].red, before.red);
}

TEST_F(PictureWindowTest, ShowingAPictureThatIsNotThereCreatesNoWindow) {
    show(30, 20);
    host_show_picture(3, 2);  // no decoder in this build: the picture is none
    EXPECT_FALSE(fake.picture_window);
    EXPECT_EQ(fake.show_requests.back(), (std::pair<uint8_t, uint32_t>{2, 3}));
}

TEST_F(PictureWindowTest, DraggingFollowsThePointerAndStopsInsideTheRightAndBottomEdges) {
    text_area(240, 268);
    // The window is at 100, 50 and the pointer at 20, 20 inside it. Drag positions are measured
    // within the window too, so 30, 25 means a move by 10, 5.
    shell_picture_press(100, 50, 20, 20);
    shell_picture_drag(30, 25, true);
    EXPECT_EQ(fake.picture_left, 110);
    EXPECT_EQ(fake.picture_top, 55);
    // The window moved under the pointer, which is back at the press point.
    shell_picture_drag(20 + 500, 20 + 500, true);
    // 110 + 500 and 55 + 500 are cut to 10 short of the text area's edges, 240 - 10 and 268 - 10.
    // Placing a new window leaves 50 instead.
    EXPECT_EQ(settings.gfx_left, 230);
    EXPECT_EQ(settings.gfx_top, 258);
    // No lower bound while dragging.
    shell_picture_drag(20 - 300, 20 - 400, true);
    // Counted from the limited position, not from where the pointer would have led: 230 - 300 and
    // 258 - 400.
    EXPECT_EQ(settings.gfx_left, -70);
    EXPECT_EQ(settings.gfx_top, -142);
}

TEST_F(PictureWindowTest, PressWithoutMovingKeepsTheWindowsPosition) {
    text_area(240, 268);
    shell_picture_press(33, 44, 5, 5);
    shell_picture_release();
    // The press itself stores the window's position, so a click without a drag still leaves the
    // settings matching the window.
    EXPECT_EQ(settings.gfx_left, 33);
    EXPECT_EQ(settings.gfx_top, 44);
}

TEST_F(PictureWindowTest, MovesWithoutTheButtonOrAfterReleaseAreIgnored) {
    text_area(240, 268);
    shell_picture_press(100, 50, 20, 20);
    // The button is up here; the later call reports it down, but the release has already ended the
    // drag.
    shell_picture_drag(40, 40, false);
    shell_picture_release();
    shell_picture_drag(40, 40, true);
    EXPECT_EQ(settings.gfx_left, 100);
    EXPECT_EQ(settings.gfx_top, 50);
}

TEST_F(PictureWindowTest, DraggingFromAnExtremeSavedPositionDoesNotOverflow) {
    text_area(240, 268);
    shell_picture_press(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), 0, 0);
    // The lowest 32-bit value minus 100 can't be held in 32 bits. The sum must stop at the limit,
    // since wrapping round would throw the window far to the right.
    shell_picture_drag(-100, -100, true);
    EXPECT_EQ(settings.gfx_left, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(settings.gfx_top, std::numeric_limits<int32_t>::min());
}

}  // namespace
