// Where the Windows player puts the picture's pane, worked out without Windows.
#include <gtest/gtest.h>

#include "shell/platform/win32/win32_pane_layout.h"

namespace {

struct LayoutCase {
    const char* name;
    int32_t width, height, picture_width, picture_height;
    bool shown, beside;
    ShellRect picture, text;
    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

bool same(const ShellRect& a, const ShellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class PaneLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(PaneLayoutTest, PictureAndTextGoWhereTheRuleSays) {
    const LayoutCase& c = GetParam();
    const PaneLayout layout = win32_pane_layout(c.width, c.height, c.picture_width, c.picture_height);
    EXPECT_EQ(layout.shown, c.shown);
    EXPECT_EQ(layout.beside, c.beside);
    EXPECT_TRUE(same(layout.text, c.text));
    if (c.shown) {
        EXPECT_TRUE(same(layout.picture, c.picture));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PaneLayoutTest,
    ::testing::Values(
        // Wider in proportion than the picture: beside, enlarged by a whole factor (5, not 5.8).
        LayoutCase{"WideWindowBeside", 760, 530, 64, 48, true, true, {4, 4, 324, 244}, {328, 0, 760, 530}},
        // Taller: above, centred, six times its size.
        LayoutCase{"TallWindowAbove", 400, 800, 64, 48, true, false, {8, 4, 392, 292}, {0, 296, 400, 800}},
        // Larger than half the window: shrunk to fit, keeping its shape.
        LayoutCase{"LargePictureShrinks", 300, 400, 640, 400, true, false, {4, 4, 296, 186}, {0, 190, 300, 400}},
        LayoutCase{"NoPicture", 300, 400, 0, 0, false, false, {}, {0, 0, 300, 400}},
        // No room for a picture of any use: the text keeps the window.
        LayoutCase{"TinyWindow", 30, 30, 64, 48, false, false, {}, {0, 0, 30, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the sizes, the text never lies under the pane, the picture stays
// inside the pane at its own shape, and pane and text share the window.
TEST(PaneLayout, TextNeverUnderThePicture) {
    for (int32_t width = 40; width <= 1600; width += 37)
        for (int32_t height = 40; height <= 1200; height += 29)
            for (auto [pw, ph] : {std::pair{64, 48}, std::pair{320, 200}, std::pair{100, 300}}) {
                const PaneLayout l = win32_pane_layout(width, height, pw, ph);
                if (!l.shown) continue;
                SCOPED_TRACE(testing::Message() << width << "x" << height << " picture " << pw << "x" << ph);
                ASSERT_TRUE(l.beside ? l.text.left >= l.pane.right : l.text.top >= l.pane.bottom);
                ASSERT_TRUE(l.picture.left >= l.pane.left && l.picture.right <= l.pane.right &&
                            l.picture.top >= l.pane.top && l.picture.bottom <= l.pane.bottom);
                ASSERT_LE(l.beside ? l.pane.right : l.pane.bottom, (l.beside ? width : height) / 2);
                const double shape = static_cast<double>(l.picture.right - l.picture.left) /
                                     (l.picture.bottom - l.picture.top);
                ASSERT_NEAR(shape, static_cast<double>(pw) / ph, 0.1 * pw / ph);
                ASSERT_EQ(l.beside ? l.text.right : l.text.bottom, l.beside ? width : height);
            }
}

}  // namespace
