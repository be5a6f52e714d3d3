/*
 * Writes a few small PNG files to a temporary folder and checks how read_picture_list turns a text
 * list naming them into NamedPicture entries. Statements apply to what was opened before them:
 * frames, sequences and script commands belong to the latest picture, and steps to the latest
 * sequence. The tests cover a full description, a script with its own ending, and mistakes, which
 * must fail with a message that starts with the list name and a line number.
 */
#include <gtest/gtest.h>
#include <png.h>

#include "tool_fixtures.h"

namespace {

class PictureListTest : public PictureTest {
protected:
    TempDir dir;

    // The base SetUp is hidden by this override, so it is called explicitly to reset the host and
    // picture state.
    void SetUp() override {
        PictureTest::SetUp();
        write_png(dir / "hall.png", image_of(8, 4, Bytes(32, 2)));
        IndexedImage frame = image_of(2, 2, {3, 4, 4, 3});
        frame.palette[3].alpha = 0;  // colour 3 is see-through: the frame gets a mask
        write_png(dir / "f1.png", frame);
        write_png(dir / "f2.png", image_of(3, 1, {1, 2, 3}));
    }

    bool read(const std::string& text, std::vector<NamedPicture>* pictures, std::string* error) {
        // The text is passed directly and "list.txt" serves as the name in messages; image names
        // are looked up in the temporary folder.
        return read_picture_list(text, "list.txt", dir.path.string(), pictures, error);
    }
};

TEST_F(PictureListTest, DescribesPicturesFramesSequencesAndScripts) {
    const std::string text =
        "# the hall and its door\n"
        "picture hall hall.png\n"
        "\n"
        "picture door hall.png   # the same image, animated\n"
        "  frame f1.png\n"
        "  frame f2.png\n"
        "  sequence\n"
        "    step 1 2 1\n"
        "    step -1 0 2\n"
        "  start 1 1 3\n"
        "  wait 4\n"
        "  next 2\n"
        "  pause\n";
    std::vector<NamedPicture> pictures;
    std::string error;
    ASSERT_TRUE(read(text, &pictures, &error)) << error;
    // An ASSERT, because the lines below index the vector and a short one must end the test here.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, "hall");
    EXPECT_FALSE(pictures[0].animated);
    EXPECT_EQ(pictures[0].image.pixels, Bytes(32, 2));

    const NamedPicture& door = pictures[1];
    EXPECT_EQ(door.name, "door");
    EXPECT_TRUE(door.animated);
    ASSERT_EQ(door.frames.size(), 2u);
    EXPECT_TRUE(door.frames[0].has_mask);
    EXPECT_EQ(door.frames[0].opaque, (Bytes{0, 1, 1, 0}));
    // See-through pixels are stored as colour 0, so the 3s of f1.png turn into 0 while the mask
    // records where they were. The second frame also uses colour 3, but its own palette leaves it
    // opaque, so it gets no mask.
    EXPECT_EQ(door.frames[0].image.pixels, (Bytes{0, 4, 4, 0}));
    EXPECT_FALSE(door.frames[1].has_mask);
    ASSERT_EQ(door.sequences.size(), 1u);
    ASSERT_EQ(door.sequences[0].size(), 2u);
    // Step positions are signed, while frames count from 1, so frame 2 is f2.png.
    EXPECT_EQ(door.sequences[0][1].x, -1);
    EXPECT_EQ(door.sequences[0][1].frame, 2);
    // The script did not end itself, so it is ended for it.
    EXPECT_EQ(door.script, (Bytes{1, 1, 1, 3, 2, 4, 5, 0, 2, 0, 4, 0, 0, 0, 0}));
}

TEST_F(PictureListTest, ExplicitEndingsAreKept) {
    std::vector<NamedPicture> pictures;
    std::string error;
    ASSERT_TRUE(read("picture a hall.png\nsequence\nstart 1 1 1\nwait 1\nrestart\n", &pictures, &error)) << error;
    // "start 1 1 1" is stored as 1 1 1 1, "wait 1" as 2 1 and "restart" as 3. Nothing follows the
    // 3, because the script already ends itself.
    EXPECT_EQ(pictures[0].script, (Bytes{1, 1, 1, 1, 2, 1, 3}));
}

TEST_F(PictureListTest, ReportsMistakesWithTheirLine) {
    // An RGB image cannot be stored: it must be a palette image.
    png_image rgb{};
    // libpng's simplified API requires the version to be set before the write call; the plain RGB
    // format makes it write a file without a palette.
    rgb.version = PNG_IMAGE_VERSION;
    rgb.width = 1;
    rgb.height = 1;
    rgb.format = PNG_FORMAT_RGB;
    const uint8_t pixel[3] = {1, 2, 3};
    ASSERT_TRUE(png_image_write_to_file(&rgb, (dir / "rgb.png").c_str(), 0, pixel, 0, nullptr));

    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"frame f1.png\n", "list.txt:1: 'frame' before the first 'picture'"},
        {"picture a hall.png\nstep 1 2 1\n", "list.txt:2: 'step' before the first 'sequence'"},
        {"picture a hall.png\n\nwiggle 3\n", "list.txt:3: unknown statement 'wiggle'"},
        {"picture a hall.png\nwait 256\n", "list.txt:2: TICKS must be a number from 0 to 255, not '256'"},
        {"picture a hall.png\nwait x\n", "list.txt:2: TICKS must be a number"},
        {"picture a\n", "list.txt:1: usage: picture NAME FILE.png"},
        {"picture a missing.png\n", "list.txt:1: missing.png: cannot open"},
        {"picture a rgb.png\n", "list.txt:1: rgb.png: not an indexed-colour"},
        {"picture a hall.png\nsequence\nstart 2 1 1\n", "list.txt:1: picture a starts sequence 2 but has only 1"},
    };
    for (const auto& c : cases) {
        std::vector<NamedPicture> pictures;
        std::string error;
        EXPECT_FALSE(read(c.text, &pictures, &error)) << c.text;
        // rfind with position 0 can match only at the start, so the expected text is a prefix and
        // the message may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

}  // namespace
