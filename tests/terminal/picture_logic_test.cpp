/*
 * Checks the arithmetic that puts a picture on a character screen, without needing a terminal. It
 * follows the steps of drawing: first the cells a picture takes, either over the text or in a pane
 * of its own, then the averaging of its pixels into samples, and last the choice of a terminal
 * colour or shade for a sample. One cell holds two samples, one above the other, which is why
 * heights in rows are half the heights in samples.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/platform/terminal/terminal_cells.h"
#include "shell/platform/terminal/terminal_picture_logic.h"

namespace {

struct OverlayCase {
    const char* name;
    // left and top are finer than cells: with cells 8 wide, 50 falls in column 6 and -10 in column
    // -2. width and height are in pixels, and at full size a pixel takes one column and half a
    // row, so 20 x 10 becomes 20 columns by 5 rows and an odd height of 11 rounds up to 6.
    int32_t left, top, width, height, screen_cols, screen_rows;
    OverlayCells expected;
    friend void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }
};

class OverlayCellsTest : public ::testing::TestWithParam<OverlayCase> {};

// Scaling keeps the picture's shape, and the tighter limit wins. A 64 x 32 picture must fit 22
// samples of height, so its width becomes 64 * 22 / 32 = 44. A 320 x 40 one is held by the 80
// columns, so its height becomes 40 * 80 / 320 = 10 samples, or 5 rows.
TEST_P(OverlayCellsTest, PlacesAndScalesThePicture) {
    const OverlayCase& c = GetParam();
    OverlayCells cells = terminal_overlay_cells(c.left, c.top, c.width, c.height, c.screen_cols, c.screen_rows);
    EXPECT_EQ(cells.col, c.expected.col);
    EXPECT_EQ(cells.row, c.expected.row);
    EXPECT_EQ(cells.cols, c.expected.cols);
    EXPECT_EQ(cells.rows, c.expected.rows);
}

// On 80 x 24 the picture may take 80 columns and 11 rows (22 samples).
INSTANTIATE_TEST_SUITE_P(
    Pictures, OverlayCellsTest,
    ::testing::Values(OverlayCase{"SmallIsNotEnlarged", 50, 30, 20, 10, 80, 24, {6, 1, 20, 5}},
                      OverlayCase{"OddHeightTakesAWholeRow", 0, 0, 20, 11, 80, 24, {0, 0, 20, 6}},
                      OverlayCase{"TallIsFittedToTheRows", 0, 0, 64, 32, 80, 24, {0, 0, 44, 11}},
                      OverlayCase{"WideIsFittedToTheColumns", 0, 0, 320, 40, 80, 24, {0, 0, 80, 5}},
                      OverlayCase{"OffTheLeftEdge", -10, -20, 8, 2, 80, 24, {-2, -2, 8, 1}},
                      OverlayCase{"TinyScreenStillGetsACell", 0, 0, 100, 100, 1, 1, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PaneCase {
    const char* name;
    int32_t width, height, screen_cols, screen_rows;
    // The column centres the picture: 64 x 32 in 9 rows (18 samples) is 36 wide, so it starts at
    // (80 - 36) / 2 = 22. On 12 rows the pane gets 4 and the console keeps 8; on 11 rows only 3
    // would be left for the pane, and none is expected.
    OverlayCells expected;  // rows 0: no pane
    friend void PrintTo(const PaneCase& c, std::ostream* os) { *os << c.name; }
};

class PaneCellsTest : public ::testing::TestWithParam<PaneCase> {};

TEST_P(PaneCellsTest, SizesThePaneAndCentresThePicture) {
    const PaneCase& c = GetParam();
    EXPECT_EQ(terminal_pane_cells(c.width, c.height, c.screen_cols, c.screen_rows), c.expected);
}

// The pane may take 40% of the rows (9 of 24), and leaves the console 8 at least.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PaneCellsTest,
    ::testing::Values(PaneCase{"FittedToTheRowsAndCentred", 64, 32, 80, 24, {22, 0, 36, 9}},
                      PaneCase{"TheDemosPicture", 160, 96, 80, 24, {25, 0, 30, 9}},
                      PaneCase{"SmallIsNotEnlarged", 20, 10, 200, 60, {90, 0, 20, 5}},
                      PaneCase{"WideIsFittedToTheColumns", 320, 40, 80, 24, {0, 0, 80, 5}},
                      PaneCase{"TallScreenGivesTheShareOnly", 64, 320, 80, 100, {32, 0, 16, 40}},
                      PaneCase{"SmallestScreenWithAPane", 64, 32, 80, 12, {32, 0, 16, 4}},
                      PaneCase{"TooFewRowsForTextAndPicture", 64, 32, 80, 11, {0, 0, 0, 0}},
                      PaneCase{"TooNarrow", 64, 32, 15, 40, {0, 0, 0, 0}},
                      PaneCase{"NoPicture", 0, 0, 80, 24, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellOfTest, RoundsTowardsMinusInfinity) {
    EXPECT_EQ(cell_of(0, CELL_WIDTH), 0);
    EXPECT_EQ(cell_of(7, CELL_WIDTH), 0);
    EXPECT_EQ(cell_of(8, CELL_WIDTH), 1);
    // Plain C++ division rounds towards zero and would give 0 here, putting a point just off the
    // left edge into the first column.
    EXPECT_EQ(cell_of(-1, CELL_WIDTH), -1);
    EXPECT_EQ(cell_of(-8, CELL_WIDTH), -1);
    EXPECT_EQ(cell_of(-9, CELL_WIDTH), -2);
}

// A 3 x 2 picture in rows of 4 bytes; the padding byte names colour 15, which must not count.
class SampleTest : public ::testing::Test {
protected:
    PictureBitmap bitmap;
    // Without the padding the rows are 1 2 1 and 2 1 2, so red and blue alternate like a
    // chessboard.
    std::vector<uint8_t> pixels{1, 2, 1, 15, 2, 1, 2, 15};
    void SetUp() override {
        bitmap.width = 3;
        // A negative height means that the first stored row is the top one, as in Windows bitmaps.
        // Read from the bottom up, sample 0 would be blue instead of red.
        bitmap.height = -2;
        bitmap.row_stride = 4;
        bitmap.colours[1] = {0, 0, 200, 0};    // red (stored blue, green, red)
        bitmap.colours[2] = {100, 0, 0, 0};    // blue
        // White, so that a padding byte taken for a pixel would visibly raise all the averages.
        bitmap.colours[15] = {255, 255, 255, 0};
    }
};

TEST_F(SampleTest, AtFullSizeEachSampleIsItsPixel) {
    std::vector<Rgb> samples = terminal_sample_picture(pixels, bitmap, 3, 2);
    ASSERT_EQ(samples.size(), 6u);
    EXPECT_EQ(samples[0], (Rgb{200, 0, 0}));
    EXPECT_EQ(samples[1], (Rgb{0, 0, 100}));
    // Samples run row by row: index 5 is the third pixel of the second row, which is byte 6 of the
    // data because of the padding.
    EXPECT_EQ(samples[5], (Rgb{0, 0, 100}));
}

TEST_F(SampleTest, ASmallerGridAveragesTheBoxEachSampleCovers) {
    std::vector<Rgb> samples = terminal_sample_picture(pixels, bitmap, 1, 1);
    ASSERT_EQ(samples.size(), 1u);
    // Three red and three blue pixels; the padding is not part of the picture.
    EXPECT_EQ(samples[0], (Rgb{100, 0, 50}));
}

TEST_F(SampleTest, TooFewPixelsForTheHeaderGiveNothing) {
    // Two rows of 4 bytes need 8. Seven is refused although the missing byte would only be
    // padding.
    pixels.resize(7);
    EXPECT_TRUE(terminal_sample_picture(pixels, bitmap, 3, 2).empty());
    // Back to the full size, so that the stride is the only thing wrong: two rows of 2 bytes would
    // fit in the data, and a check of the size alone would let them through.
    pixels.resize(8);
    bitmap.row_stride = 2;  // narrower than the picture
    EXPECT_TRUE(terminal_sample_picture(pixels, bitmap, 3, 2).empty());
}

struct ColourCase {
    const char* name;
    Rgb colour;
    // in_256 is an index of the xterm palette. Its colour cube starts at 16 and counts 36 for a
    // step of red, 6 for green and 1 for blue, so red at level 4 is 16 + 4 * 36 = 160. The grey
    // ramp starts at 232 with value 8 and rises by 10, so 128 is exactly 244. in_8 adds 1 for red,
    // 2 for green and 4 for blue. shade runs from 0 to 4 by brightness, where green counts for
    // more than red, and red for more than blue.
    int in_256, in_8, shade;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class ColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourTest, FindsTheNearestTerminalColour) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(terminal_colour_256(c.colour), c.in_256);
    EXPECT_EQ(terminal_colour_8(c.colour), c.in_8);
    EXPECT_EQ(terminal_shade(c.colour), c.shade);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourTest,
    ::testing::Values(ColourCase{"Black", {0, 0, 0}, 16, 0, 0}, ColourCase{"White", {255, 255, 255}, 231, 7, 4},
                      ColourCase{"Red", {224, 0, 0}, 160, 1, 1}, ColourCase{"Green", {0, 224, 0}, 40, 2, 2},
                      ColourCase{"Blue", {0, 0, 224}, 20, 4, 0},
                      // Greys go to the finer grey ramp.
                      ColourCase{"MidGrey", {128, 128, 128}, 244, 7, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
