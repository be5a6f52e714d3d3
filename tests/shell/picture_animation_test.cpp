#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_platform.h"
#include "game/host.h"
#include "game/services.h"
#include "pictures/picture_fixtures.h"
#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/settings.h"
#include "shell_fixture.h"

namespace {

constexpr uint16_t WIDTH = 8;
constexpr uint16_t HEIGHT = 2;

// An 8 x 2 picture of colour 1 ("anim") whose one sequence moves a 2 x 2
// frame of colour 5, masked to its diagonal, then a 3 x 1 frame of colour 7
// without a mask; and a still picture of colour 2 ("still").
Bytes animated_file(const Bytes& script) {
    const Bytes picture(WIDTH * HEIGHT, 1);
    Bytes animated = format2_block(WIDTH, HEIGHT, planar_from_pixels(WIDTH, HEIGHT, picture, 1));
    FrameSpec diagonal{2, 2, planar_from_pixels(2, 2, Bytes(4, 5), 1), bit_stream("10000000 01000000")};
    FrameSpec bar{3, 1, planar_from_pixels(3, 1, Bytes(3, 7), 1), {}};
    const std::vector<StepSpec> steps = {
        {0, 0, 1},       // inside the picture
        {6, 1, 2},       // one pixel past the right edge
        {0xFFFF, 0, 1},  // one pixel left of it
        {2, 0, 0},       // frame 0: nothing drawn
    };
    append(animated, animation_section({diagonal, bar}, {steps}, script));
    Bytes still = format2_block(WIDTH, HEIGHT, planar_from_pixels(WIDTH, HEIGHT, Bytes(WIDTH * HEIGHT, 2), 1));
    append(still, NO_ANIMATION);
    return format2_file({{"anim", animated}, {"still", still}});
}

class PictureAnimationTest : public ShellTest {
protected:
    std::unique_ptr<TempFile> file;
    std::unique_ptr<GameMemory> memory;

    void SetUp() override {
        ShellTest::SetUp();
        pic_reset();
        game_variant = 1;
        settings.animation = 1;
    }
    void TearDown() override {
        pic_reset();
        memory.reset();
        ShellTest::TearDown();
    }
    void open(const Bytes& script) {
        file = std::make_unique<TempFile>(animated_file(script));
        ASSERT_TRUE(pic_open_file(file->path.c_str(), 4));
        // The two names stand in game memory at 0 and 8, as a game passes them.
        memory.reset();  // the old one forgets game memory when it goes
        memory = std::make_unique<GameMemory>(Bytes{'a', 'n', 'i', 'm', 0, 0, 0, 0, 's', 't', 'i', 'l', 'l', 0});
    }
    // The shown pixels as two rows of digits, as painting gives them.
    std::string painted() {
        std::vector<uint8_t> pixels;
        PictureBitmap bitmap;
        if (!shell_picture_paint(&pixels, &bitmap)) return "none";
        std::string rows;
        for (uint32_t y = 0; y < HEIGHT; ++y) {
            if (y) rows += '/';
            for (uint32_t x = 0; x < WIDTH; ++x) rows += char('0' + pixels[y * bitmap.row_stride + x]);
        }
        return rows;
    }
};

constexpr const char* STILL = "11111111/11111111";

TEST_F(PictureAnimationTest, EachTickDrawsItsFramesWithTheirMasksOntoThePicture) {
    open({1, 1, 1, 4, 2, 9, 0});  // four steps, then the script ends
    host_show_picture(0, 1);
    EXPECT_TRUE(shell_animation_playing());
    EXPECT_EQ(painted(), STILL);
    struct Tick {
        bool changed;
        const char* pixels;
    };
    const Tick ticks[] = {
        {true, "51111111/15111111"},   // the mask's clear bits show the picture
        {true, "11111111/11111177"},   // clipped at the right edge
        {true, "11111111/51111111"},   // clipped at the left edge
        {true, STILL},                 // frame 0 draws nothing
        {false, STILL},                // the script has ended: the last tick stays
    };
    for (const Tick& tick : ticks) {
        EXPECT_EQ(shell_animation_tick(), tick.changed) << tick.pixels;
        EXPECT_EQ(painted(), tick.pixels);
    }
    EXPECT_FALSE(shell_animation_playing());
}

TEST_F(PictureAnimationTest, PlayingStopsWhenThePictureChangesOrGoes) {
    struct Case {
        const char* what;
        uint32_t picture;
        uint8_t mode;
        const char* shown;
    };
    const Case cases[] = {
        {"a still picture", 8, 1, "22222222/22222222"},
        {"a picture that is not there", 100, 1, "none"},
        {"removed", 0, 0, "51111111/15111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({1, 1, 1, 200, 2, 200, 3});  // plays for ever
        host_show_picture(0, 1);
        ASSERT_TRUE(shell_animation_tick());
        host_show_picture(c.picture, c.mode);
        EXPECT_FALSE(shell_animation_playing());
        EXPECT_FALSE(shell_animation_tick());
        EXPECT_EQ(painted(), c.shown);
        pic_reset();
    }
}

TEST_F(PictureAnimationTest, TheSettingOffShowsTheStillPictureAndOnCarriesOn) {
    open({1, 1, 1, 4, 2, 9, 0});
    host_show_picture(0, 1);
    ASSERT_TRUE(shell_animation_tick());
    EXPECT_TRUE(shell_animation_set_enabled(false));
    EXPECT_EQ(painted(), STILL);
    EXPECT_FALSE(shell_animation_playing());
    EXPECT_FALSE(shell_animation_tick());
    EXPECT_EQ(settings.animation, 0);

    EXPECT_FALSE(shell_animation_set_enabled(true));
    EXPECT_TRUE(shell_animation_tick());
    EXPECT_EQ(painted(), "11111111/11111177");
}

TEST_F(PictureAnimationTest, AnUnloadStopsPlayingBeforeThePicturesAreReleased) {
    open({1, 1, 1, 200, 2, 200, 3});
    host_show_picture(0, 1);
    ASSERT_TRUE(shell_animation_tick());
    shell_animation_stop();
    pic_release();
    EXPECT_FALSE(shell_animation_tick());
    EXPECT_EQ(painted(), "51111111/15111111");
}

}  // namespace
