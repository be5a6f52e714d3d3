/*
 * Checks how the plain player saves and restores game data and how it writes a picture as a PNG.
 * The tests call the player's functions directly, with typed lines queued through start(), then
 * look at the return codes, the prompts and the files on disk. The save folder is a setting
 * outside the fixture, so SetUp points it into a per-test folder and TearDown clears it again.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "pictures/picture.h"
#include "pictures/png/png_io.h"
#include "plain_fixture.h"
#include "shell/saved_games.h"

namespace fs = std::filesystem;

namespace {

class PlainFilesTest : public PlainTest {
protected:
    // Only a path: SetUp creates nothing here, so a test that writes straight into root has to
    // make the folder first.
    fs::path root = fs::temp_directory_path() / ("ombrice-plain-" + std::to_string(std::random_device{}()));

    void SetUp() override {
        PlainTest::SetUp();
        saved_games_set_folder((root / "saves").string().c_str());
    }
    void TearDown() override {
        saved_games_set_folder("");
        std::error_code ignored;
        fs::remove_all(root, ignored);
        PlainTest::TearDown();
    }
    // With the error_code overload a missing folder gives an empty list instead of an exception,
    // so tests can ask before anything was saved. The order of entries is unspecified; sort before
    // comparing more than one.
    std::vector<std::string> saves() {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(root / "saves", ignored)) names.push_back(entry.path().filename());
        return names;
    }
};

const uint8_t BLOCK[] = {1, 2, 3, 4, 5};

// A null name makes the player ask, and each call takes one typed line: the first "slot" names the
// save, the second the restore.
TEST_F(PlainFilesTest, WithoutAGameNameThePlayerTypesOne) {
    start("slot\nslot\n");
    ASSERT_EQ(plain_save_game(nullptr, BLOCK, sizeof BLOCK), 0);
    uint8_t back[sizeof BLOCK] = {};
    ASSERT_EQ(plain_load_game(nullptr, back, sizeof back), 0);
    EXPECT_EQ(std::vector<uint8_t>(back, back + sizeof back), std::vector<uint8_t>(BLOCK, BLOCK + sizeof BLOCK));
    EXPECT_EQ(written(),
              "File name to save as (an empty line cancels):\n>"
              "File name to restore (an empty line cancels):\n>");
    EXPECT_EQ(saves(), std::vector<std::string>{"slot"});
}

TEST_F(PlainFilesTest, AnEmptyNameOrTheEndOfInputCancels) {
    start("\n");
    EXPECT_EQ(plain_save_game(nullptr, BLOCK, sizeof BLOCK), SAVE_CANCELLED);
    // The only typed line went to the call above, so this one meets the end of input and must
    // cancel as well.
    EXPECT_EQ(plain_save_game(nullptr, BLOCK, sizeof BLOCK), SAVE_CANCELLED);
    EXPECT_TRUE(plain_input_ended());
    EXPECT_TRUE(saves().empty());
}

TEST_F(PlainFilesTest, NamesKeepOnlyTheirFileName) {
    // Followed literally, "../typed" would land in root beside the saves folder, which is why root
    // is checked for strays below.
    start("../typed\n");
    ASSERT_EQ(plain_save_game("../../from-game", BLOCK, sizeof BLOCK), 0);
    ASSERT_EQ(plain_save_game(nullptr, BLOCK, sizeof BLOCK), 0);
    std::vector<std::string> names = saves();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"from-game", "typed"}));
    EXPECT_FALSE(fs::exists(root / "from-game"));
    EXPECT_FALSE(fs::exists(root / "typed"));
}

TEST_F(PlainFilesTest, AnUnusableNameFailsWithoutAFile) {
    start();
    EXPECT_EQ(plain_save_game(".hidden", BLOCK, sizeof BLOCK), 1);
    // The literal is split because "\x07b" would be read as one longer hex escape.
    EXPECT_EQ(plain_save_game("a\x07" "b", BLOCK, sizeof BLOCK), 1);
    uint8_t back[sizeof BLOCK] = {9, 9, 9, 9, 9};
    EXPECT_EQ(plain_load_game("never-saved", back, sizeof back), 1);
    // The 9s put in beforehand show that a failed load left the start of the buffer alone.
    EXPECT_EQ(back[0], 9);
    EXPECT_TRUE(saves().empty());
}

TEST_F(PlainFilesTest, PictureIsWrittenWithTheDisplayColours) {
    const uint8_t pixels[] = {0, 1, 2, 3, 15, 14, 13, 12};
    Picture picture{};
    picture.width = 4;
    picture.height = 2;
    // Entry i has i & 7 in bits 8 to 10 and the complement in the low bits, so entry 1 is 0x0106
    // and entry 7 is 0x0700; entries 8 to 15 repeat the first eight.
    for (int i = 0; i < PIC_PALETTE_SIZE; ++i) picture.palette[i] = static_cast<ColourWord>((i & 7) << 8 | (7 - (i & 7)));
    picture.pixels = pixels;
    fs::create_directories(root);
    std::string path = (root / "0001.png").string(), error;
    ASSERT_TRUE(plain_write_png(picture, path, &error)) << error;

    IndexedImage image;
    ASSERT_TRUE(png_read_indexed(path, &image, &error)) << error;
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(pixels, pixels + 8));
    ASSERT_EQ(image.palette.size(), 16u);
    DisplayColour colours[PIC_PALETTE_SIZE];
    pic_colour_table(picture.palette, 1.0, colours);
    for (int i = 0; i < PIC_PALETTE_SIZE; ++i) {
        EXPECT_EQ(image.palette[i].red, colours[i].red) << i;
        EXPECT_EQ(image.palette[i].blue, colours[i].blue) << i;
    }
    // A fixed number beside the computed table: level 7 of red times 32 is 224, so an error shared
    // by the writer and pic_colour_table would still show.
    EXPECT_EQ(image.palette[7].red, 224);
}

}  // namespace
