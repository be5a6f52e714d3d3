/*
 * Encodes pictures, saves them as a picture file in a temporary folder, runs export_pictures on it
 * and reads back the PNG files it wrote. Still images are read with png_read_indexed. Animated
 * ones are also taken apart chunk by chunk, because that reader yields a single image and cannot
 * show the later frames, their delays or the number of plays. The last test calls draw_frame
 * directly on an image in memory.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "tool_fixtures.h"
#include "tools/picture_export.h"
#include "vm/byte_order.h"

namespace {

class ExportTest : public PictureTest {
protected:
    TempDir dir;

    // Uses the same input file and output folder on every call, so a second run within one test
    // writes over the files of the first. Only the temporary folder itself exists beforehand;
    // export_pictures has to make "out".
    bool run(const Bytes& gfx, const ExportOptions& options, ExportSummary* summary, std::string* error) {
        std::string path = dir / "pictures.gfx";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before export_pictures opens the file.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(gfx.data()), long(gfx.size()));
        return export_pictures(path, dir / "out", options, summary, error);
    }
    IndexedImage read_png(const std::string& name) {
        IndexedImage image;
        std::string error;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
        // After a failure the test goes on with whatever image holds.
        EXPECT_TRUE(png_read_indexed(dir / ("out/" + name), &image, &error)) << name << ": " << error;
        return image;
    }
};

struct Chunk {
    std::string type;
    Bytes data;
};

// Every chunk of a PNG file, each CRC checked.
std::vector<Chunk> chunks_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Chunk> out;
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC. The 12 bytes around
    // the data are the least a chunk can take, as IEND does.
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = read_be32(file.data() + at);
        Chunk c{std::string(file.begin() + long(at) + 4, file.begin() + long(at) + 8),
                Bytes(file.begin() + long(at) + 8, file.begin() + long(at + 8 + length))};
        // The CRC covers the type and the data but not the length, so it starts at at + 4 and runs
        // over length + 4 bytes.
        EXPECT_EQ(read_be32(file.data() + at + 8 + length), uint32_t(crc32(0, file.data() + at + 4, uInt(length + 4))))
            << c.type;
        out.push_back(std::move(c));
        at += 12 + length;
    }
    return out;
}

// The pixels of one frame's deflated scanlines (filter type 0 throughout).
Bytes inflate_frame(const uint8_t* data, size_t size, uint32_t width, uint32_t height) {
    // Each scanline is one filter byte followed by one byte for each pixel: an 8 x 4 frame
    // inflates to 9 * 4 = 36 bytes.
    Bytes raw((width + 1) * size_t(height));
    uLongf length = uLongf(raw.size());
    EXPECT_EQ(uncompress(raw.data(), &length, data, uLong(size)), Z_OK);
    Bytes pixels;
    for (uint32_t y = 0; y < height; ++y) {
        EXPECT_EQ(raw[y * (width + 1)], 0);
        pixels.insert(pixels.end(), raw.begin() + long(y * (width + 1) + 1), raw.begin() + long((y + 1) * (width + 1)));
    }
    return pixels;
}

TEST_F(ExportTest, WritesFormat1PicturesByNumberWithGammaCorrectedColours) {
    Bytes gfx;
    std::string error;
    ASSERT_TRUE(encode_format1({image_of(3, 2, {1, 2, 3, 4, 5, 6}), image_of(2, 2, Bytes(4, 0))}, &gfx, &error));
    // Both runs write 000.png, so the second must replace the first for its colours to match.
    for (double gamma : {1.0, 2.0}) {
        ExportOptions options;
        options.gamma = gamma;
        ExportSummary summary;
        ASSERT_TRUE(run(gfx, options, &summary, &error)) << error;
        EXPECT_EQ(summary.written, std::vector<std::string>{"000.png"});
        EXPECT_EQ(summary.skipped, 1u);  // the blank picture has no rows left to show
        IndexedImage image = read_png("000.png");
        EXPECT_EQ(image.width, 3u);
        EXPECT_EQ(image.pixels, (Bytes{1, 2, 3, 4, 5, 6}));
        ASSERT_EQ(image.palette.size(), 16u);
        std::vector<PaletteColour> levels = level_palette();
        for (int i = 0; i < 16; ++i) {
            // The palette's channels are multiples of 32, and dividing gives back the level from 0
            // to 7. Colour 1 is {32, 0, 192}, thus levels 1, 0 and 6.
            EXPECT_EQ(image.palette[i].red, pic_colour_level(levels[i].red / 32, gamma)) << i;
            EXPECT_EQ(image.palette[i].green, pic_colour_level(levels[i].green / 32, gamma)) << i;
            EXPECT_EQ(image.palette[i].blue, pic_colour_level(levels[i].blue / 32, gamma)) << i;
        }
    }
}

// A door of 8 x 4 pixels of colour 1 and a 2 x 2 frame of colour 5 whose
// bottom-right pixel is masked out, placed at three positions.
NamedPicture door(const Bytes& script) {
    NamedPicture p = named("door", image_of(8, 4, Bytes(32, 1)));
    p.animated = true;
    AnimationFrameImage frame;
    frame.image = image_of(2, 2, {5, 5, 5, 0});
    frame.has_mask = true;
    frame.opaque = {1, 1, 1, 0};
    p.frames = {frame};
    // The third position, (7, 3), leaves only the frame's top-left pixel inside the 8 x 4 picture.
    p.sequences = {{{0, 0, 1}, {3, 1, 1}, {7, 3, 1}}};
    p.script = script;
    return p;
}

// The expected picture for one tick: colour 1 throughout, with colour 5 at the given x, y
// positions.
Bytes canvas_with(std::initializer_list<std::pair<int, int>> fives) {
    Bytes c(32, 1);
    for (auto [x, y] : fives) c[size_t(y * 8 + x)] = 5;
    return c;
}

TEST_F(ExportTest, WritesAnAnimatedPngOfTheScriptsTicks) {
    Bytes gfx;
    std::string error;
    // The script means start 1 1 3, wait 3, end, which gives three ticks, one for each position of
    // the door.
    ASSERT_TRUE(encode_format2({named("hall", image_of(2, 1, {3, 4})), door({1, 1, 1, 3, 2, 3, 0})}, &gfx, &error));
    ExportOptions options;
    options.tick_ms = 250;
    ExportSummary summary;
    ASSERT_TRUE(run(gfx, options, &summary, &error)) << error;
    EXPECT_EQ(summary.written, (std::vector<std::string>{"hall.png", "door.png", "door-animation.png"}));
    // The still file shows the picture alone, without the frame drawn on it.
    EXPECT_EQ(read_png("door.png").pixels, Bytes(32, 1));

    std::vector<Chunk> chunks = chunks_of(dir / "out/door-animation.png");
    std::vector<std::string> types;
    for (const auto& c : chunks) types.push_back(c.type);
    // In an animated PNG each frame has an fcTL chunk before its data. The first frame's data is
    // the ordinary IDAT, which plain viewers show; later frames use fdAT.
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "acTL", "fcTL", "IDAT", "fcTL", "fdAT", "fcTL", "fdAT",
                                               "IEND"}));
    ASSERT_EQ(chunks.size(), 10u);
    EXPECT_EQ(read_be32(chunks[2].data.data()), 3u);      // frames
    EXPECT_EQ(read_be32(chunks[2].data.data() + 4), 1u);  // the script ends: play once
    // Each tick holds the frame at one position only, so it must be drawn on a fresh copy of the
    // picture and not over the tick before.
    const std::vector<Bytes> expected = {
        canvas_with({{0, 0}, {1, 0}, {0, 1}}),
        canvas_with({{3, 1}, {4, 1}, {3, 2}}),
        canvas_with({{7, 3}}),  // clipped at the picture's edge
    };
    // fcTL and fdAT chunks share one running number, while IDAT has none. The fcTL chunks here
    // carry 0, 1 and 3, the fdAT chunks 2 and 4.
    uint32_t sequence = 0;
    for (int frame = 0; frame < 3; ++frame) {
        const Chunk& control = chunks[3 + 2 * size_t(frame)];
        const Chunk& data = chunks[4 + 2 * size_t(frame)];
        EXPECT_EQ(read_be32(control.data.data()), sequence++);
        // Bytes 20 and 22 of fcTL hold the delay as a fraction of a second: 250/1000 is a quarter
        // of a second.
        EXPECT_EQ(read_be16(control.data.data() + 20), 250);  // delay numerator, in ms
        EXPECT_EQ(read_be16(control.data.data() + 22), 1000);
        // fdAT data starts with its 4-byte sequence number, which is not part of the compressed
        // stream.
        size_t skip = frame == 0 ? 0 : 4;
        if (frame > 0) {
            EXPECT_EQ(read_be32(data.data.data()), sequence++);
        }
        EXPECT_EQ(inflate_frame(data.data.data() + skip, data.data.size() - skip, 8, 4), expected[size_t(frame)])
            << "tick " << frame;
    }
    // Still viewers show the first tick.
    EXPECT_EQ(read_png("door-animation.png").pixels, expected[0]);
}

TEST_F(ExportTest, AScriptThatRestartsLoopsForEverAsOneRound) {
    Bytes gfx;
    std::string error;
    // The script is start 1 1 2, wait 2, restart. Two ticks pass before the restart, so the third
    // position is never shown.
    ASSERT_TRUE(encode_format2({door({1, 1, 1, 2, 2, 2, 3})}, &gfx, &error));
    struct Case {
        uint16_t variant;
        uint32_t frames, plays;
    };
    // A play count of 0 in acTL means that the animation repeats without end.
    for (const Case& c : {Case{1, 2, 0}, Case{0, 2, 1}}) {
        ExportOptions options;
        options.variant = c.variant;
        ExportSummary summary;
        ASSERT_TRUE(run(gfx, options, &summary, &error)) << error;
        std::vector<Chunk> chunks = chunks_of(dir / "out/door-animation.png");
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(read_be32(chunks[2].data.data()), c.frames) << c.variant;
        EXPECT_EQ(read_be32(chunks[2].data.data() + 4), c.plays) << c.variant;
    }
}

TEST_F(ExportTest, ShowsProgressOnlyForFilesOfManyPictures) {
    for (size_t count : {5u, 25u}) {
        std::vector<NamedPicture> pictures;
        for (size_t i = 0; i < count; ++i) pictures.push_back(named("p" + std::to_string(i), image_of(1, 1, {1})));
        Bytes gfx;
        std::string error;
        ASSERT_TRUE(encode_format2(pictures, &gfx, &error)) << error;
        char* text = nullptr;
        size_t size = 0;
        ExportOptions options;
        options.progress = open_memstream(&text, &size);
        ExportSummary summary;
        EXPECT_TRUE(run(gfx, options, &summary, &error)) << error;
        // The text and size of a memory stream are only sure to be up to date after a flush or
        // close, so the stream is closed before they are read. The buffer then belongs to the
        // caller, who must free it.
        std::fclose(options.progress);
        std::string progress(text, size);
        std::free(text);
        EXPECT_EQ(summary.written.size(), count);
        if (count < 20)
            EXPECT_EQ(progress, "");
        else
            EXPECT_NE(progress.find("25 of 25\n"), std::string::npos) << progress;
    }
}

TEST_F(ExportTest, RefusesFilesThatAreNotPictureFiles) {
    ExportSummary summary;
    std::string error;
    EXPECT_FALSE(run({'O', 'm', 'G', 'a', 0, 0, 0, 0}, ExportOptions{}, &summary, &error));
    EXPECT_NE(error.find("not a picture file"), std::string::npos);
    // For a missing input file only the failure is checked, not the wording.
    EXPECT_FALSE(export_pictures(dir / "missing.gfx", dir / "out", ExportOptions{}, &summary, &error));
}

TEST(DrawFrame, ClipsToTheCanvasAndHonoursTheMask) {
    struct Case {
        const char* what;
        int x, y;
        Bytes mask;
        Bytes canvas;
    };
    // The canvas is 4 x 3. At (-1, -1) only the frame's 5 and 6 remain, in the top-left corner.
    // Mask bytes 0xA0 and 0x40 begin with bits 101 and 010, which keep 1 and 3, then 5. Four mask
    // bytes for two rows mean two bytes a row, though three pixels need only one. One byte for two
    // rows is too short, and nothing is drawn.
    const Case cases[] = {
        {"no mask, off the top left", -1, -1, {}, {5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no mask, off the bottom right", 2, 2, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
        {"mask rows of one byte", 0, 0, {0xA0, 0x40}, {1, 0, 3, 0, 0, 5, 0, 0, 0, 0, 0, 0}},
        {"mask rows of two bytes", 1, 0, {0xFF, 0xFF, 0x00, 0x00}, {0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"mask too short for its rows", 0, 0, {0xFF}, Bytes(12, 0)},
    };
    const Bytes frame = {1, 2, 3, 4, 5, 6};  // 3 x 2
    for (const auto& c : cases) {
        IndexedImage canvas = image_of(4, 3, Bytes(12, 0));
        // A null mask means that every pixel is drawn, which differs from a mask that is too
        // short.
        draw_frame(canvas, c.x, c.y, frame.data(), 3, 2, c.mask.empty() ? nullptr : c.mask.data(),
                   uint16_t(c.mask.size()));
        EXPECT_EQ(canvas.pixels, c.canvas) << c.what;
    }
}

}  // namespace
