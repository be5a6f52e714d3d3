/*
 * Packs pictures with encode_format1 and encode_format2, writes the bytes to a temporary file,
 * opens that with pic_open_file and compares what the decoder returns with what went in. A
 * picture's size, pixels and palette come back through the Picture argument, while frames,
 * sequences and script are read from the shared picture_file, so those checks must follow the
 * decoding of their own picture. Further tests expect the encoders to refuse bad input with a
 * message, and RGB values to round to the right colour word.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tool_fixtures.h"

namespace {

class EncodeTest : public PictureTest {};

// The rows the format-1 decoder keeps: blank rows go from bottom and top.
Bytes trimmed(const IndexedImage& image, uint32_t* height) {
    // For the 2 x 5 picture {0,0, 0,0, 1,2, 0,0, 0,0} bottom drops from 5 to 3 and top rises from
    // 0 to 2, so one row, {1, 2}, is left. In a wholly blank picture bottom reaches 0 first, and
    // top < bottom then ends the second loop at once: height 0 and no pixels.
    uint32_t w = image.width, top = 0, bottom = image.height;
    auto blank = [&](uint32_t row) {
        for (uint32_t x = 0; x < w; ++x)
            if (image.pixels[row * w + x]) return false;
        return true;
    };
    while (bottom > 0 && blank(bottom - 1)) --bottom;
    while (top < bottom && blank(top)) ++top;
    *height = bottom - top;
    return Bytes(image.pixels.begin() + top * w, image.pixels.begin() + bottom * w);
}

// A failed ASSERT returns from this helper only; the calling test then goes on with its next
// batch.
void expect_format1_round_trip(const std::vector<IndexedImage>& pictures) {
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(encode_format1(pictures, &bytes, &error)) << error;
    TempFile file(bytes);
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 1));
    for (size_t n = 0; n < pictures.size(); ++n) {
        SCOPED_TRACE("picture " + std::to_string(n) + " of " + std::to_string(pictures[n].width) + "x" +
                     std::to_string(pictures[n].height));
        Picture p;
        const uint8_t* pixels = pic_decode(uint32_t(n), &p);
        // A picture trimmed to height 0 must still give a non-null pointer; null means that
        // decoding failed.
        ASSERT_NE(pixels, nullptr);
        uint32_t height = 0;
        Bytes expected = trimmed(pictures[n], &height);
        EXPECT_EQ(p.width, pictures[n].width);
        EXPECT_EQ(p.height, height);
        // Comparing whole vectors checks the length as well as the values.
        EXPECT_EQ(Bytes(pixels, pixels + p.width * p.height), expected);
        // Palettes are compared as colour words, since the file keeps only three bits for each
        // channel.
        ColourWord palette[16];
        palette_to_colour_words(pictures[n], palette);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(p.palette[i], palette[i]);
    }
    EXPECT_TRUE(test_host.errors.empty());
    pic_release();
}

TEST_F(EncodeTest, Format1PicturesDecodeToTheirPixels) {
    std::vector<IndexedImage> fixed = {
        image_of(4, 3, Bytes(12, 0)),                        // blank: nothing is left after trimming
        image_of(3, 2, Bytes(6, 5)),                         // one colour throughout
        image_of(1, 1, {9}),                                 // a single code: no tree at all
        image_of(2, 5, {0, 0, 0, 0, 1, 2, 0, 0, 0, 0}),      // blank rows above and below
        image_of(320, 160, Bytes(320 * 160, 7)),             // runs far longer than one code paints
        image_of(0, 0, {}),
    };
    expect_format1_round_trip(fixed);

    // Each run draws new pictures. The trace prints the seed with a failure, and putting that
    // number in here repeats the run.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<IndexedImage> pictures;
    // Four of these sizes hold 51200 pixels (320 x 160, 51200 x 1, 1 x 51200, 200 x 256), so the
    // same large amount is tried in very different shapes.
    const std::pair<uint32_t, uint32_t> sizes[] = {{320, 160}, {37, 11}, {51200, 1}, {1, 51200}, {200, 256}, {13, 7}};
    int colours = 1;
    for (const auto& [w, h] : sizes) {
        pictures.push_back(random_image(random, w, h, colours));
        // The sizes get 1, 2, 4, 8, 16 and 16 colours. With one colour random_image can only draw
        // 0, so the first picture is blank and must come back with no rows.
        colours = colours * 2 > 16 ? 16 : colours * 2;
    }
    expect_format1_round_trip(pictures);
}

TEST_F(EncodeTest, Format1RefusesWhatTheDecoderCannotShow) {
    struct Case {
        const char* what;
        std::vector<IndexedImage> pictures;
    };
    // The 321 x 160 picture is blank and would trim to nothing, yet it must be refused: the limit
    // applies to the size before trimming. Colour 16 is the first value past the 16-entry palette.
    const Case cases[] = {
        {"no pictures", {}},
        {"257 pictures", std::vector<IndexedImage>(257, image_of(1, 1, {1}))},
        {"321 x 160", {image_of(321, 160, Bytes(321 * 160, 0))}},
        {"colour 16", {image_of(2, 1, {3, 16})}},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        std::string error;
        EXPECT_FALSE(encode_format1(c.pictures, &bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// A colour word holds one level from 0 to 7 in each hex digit, and levels lie 32 apart. Halves
// round up: 15 gives 0, 16 and 47 give 1, 48 gives 2. 255 would round to 8 and has to stop at 7.
TEST_F(EncodeTest, ColoursTakeTheNearestThreeBitLevel) {
    struct Case {
        uint8_t r, g, b;
        ColourWord word;
    };
    const Case cases[] = {
        {0, 0, 0, 0x000},     {224, 224, 224, 0x777}, {255, 255, 255, 0x777}, {255, 0, 0, 0x700},
        {0, 96, 0, 0x030},    {0, 0, 160, 0x005},     {15, 16, 47, 0x011},    {48, 239, 200, 0x276},
    };
    // Without the casts a uint8_t would be printed as a character.
    for (const auto& c : cases) EXPECT_EQ(colour_word_from_rgb(c.r, c.g, c.b), c.word) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// Builds a frame whose mask, if there is one, has one entry for each pixel. An empty list means no
// mask.
AnimationFrameImage frame_of(IndexedImage image, std::vector<uint8_t> opaque = {}) {
    AnimationFrameImage frame;
    // Must be read before the move on the next line, after which opaque can no longer be relied
    // on.
    frame.has_mask = !opaque.empty();
    frame.opaque = std::move(opaque);
    // The round trip compares all pixels, hidden ones included, and expects hidden ones to come
    // back as 0. They are cleared here so that the packed frame is also the expected one.
    for (size_t k = 0; k < frame.opaque.size(); ++k)
        if (!frame.opaque[k]) image.pixels[k] = 0;
    frame.image = std::move(image);
    return frame;
}

TEST_F(EncodeTest, Format2PicturesAndAnimationsDecodeToWhatWasPacked) {
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    NamedPicture still = named("still", random_image(random, 50, 30, 16));
    NamedPicture animated = named("door", random_image(random, 64, 40, 16));
    animated.animated = true;
    std::vector<uint8_t> opaque(8 * 3);
    for (auto& o : opaque) o = uint8_t(random() % 2);
    // Guarantees at least one hidden pixel, whatever the seed.
    opaque[0] = 0;
    animated.frames = {
        frame_of(random_image(random, 13, 5, 16)),
        frame_of(image_of(0, 0, {})),                          // no pixels, no mask: must not look like one
        frame_of(random_image(random, 8, 3, 16), opaque),
        frame_of(random_image(random, 2, 4, 16)),              // width equal to the sequence count below
    };
    // Each step is x, y and a frame number counted from 1. The -3 checks that negative positions
    // survive.
    animated.sequences = {{{1, 2, 1}, {-3, 4, 3}}, {{60, 35, 4}}};
    animated.script = {1, 1, 1, 2, 1, 2, 1, 1, 2, 3, 0};
    NamedPicture masked_last = named("mask", random_image(random, 4, 4, 2));
    masked_last.animated = true;
    // The mask hides nothing, but the frame must still come back with one.
    masked_last.frames = {frame_of(random_image(random, 1, 1, 4), {1})};
    masked_last.script = {0};  // a section without sequences

    Bytes bytes;
    std::string error;
    ASSERT_TRUE(encode_format2({still, animated, masked_last}, &bytes, &error)) << error;
    TempFile file(bytes);
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));

    for (const NamedPicture* packed : {&still, &animated, &masked_last}) {
        SCOPED_TRACE(packed->name);
        Picture p;
        const uint8_t* pixels = decode_named(packed->name, &p);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(p.has_animation, packed->animated);
        EXPECT_EQ(Bytes(pixels, pixels + p.width * p.height), packed->image.pixels);
        // These are ASSERTs because the loops below index by the packed counts. The third picture
        // has one frame and no sequences, so counts left over from the second, with four and two,
        // would show here.
        ASSERT_EQ(picture_file.frame_count, packed->frames.size());
        ASSERT_EQ(picture_file.sequence_count, packed->sequences.size());
        for (size_t s = 0; s < packed->sequences.size(); ++s) {
            const auto& steps = packed->sequences[s];
            ASSERT_EQ(picture_file.sequences[s].step_count, steps.size());
            for (size_t j = 0; j < steps.size(); ++j) {
                // The cast reads the stored 16 bits as signed, so 0xFFFD compares equal to -3.
                EXPECT_EQ(int16_t(picture_file.sequences[s].steps[j].x), steps[j].x);
                EXPECT_EQ(int16_t(picture_file.sequences[s].steps[j].y), steps[j].y);
                // Packed steps count frames from 1, decoded ones from 0: frame 3 is read back as
                // 2.
                EXPECT_EQ(picture_file.sequences[s].steps[j].frame, steps[j].frame - 1);
            }
        }
        if (packed->animated) {
            ASSERT_EQ(picture_file.script_size, packed->script.size());
            EXPECT_EQ(Bytes(picture_file.script, picture_file.script + picture_file.script_size), packed->script);
        }
        for (size_t f = 0; f < packed->frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f + 1));
            const AnimationFrameImage& frame = packed->frames[f];
            uint16_t w = 0, h = 0;
            const uint8_t* mask = nullptr;
            const uint8_t* frame_pixels = anim_get_frame(uint16_t(f), &w, &h, &mask);
            ASSERT_NE(frame_pixels, nullptr);
            EXPECT_EQ(w, frame.image.width);
            EXPECT_EQ(h, frame.image.height);
            EXPECT_EQ(Bytes(frame_pixels, frame_pixels + w * h), frame.image.pixels);
            ASSERT_EQ(mask != nullptr, frame.has_mask);
            // Mask rows are padded to whole bytes and the highest bit is the leftmost pixel. In
            // the 8-wide frame, pixel x = 2, y = 1 is bit 5 of byte 1.
            for (size_t y = 0; mask && y < h; ++y)
                for (size_t x = 0; x < w; ++x)
                    EXPECT_EQ((mask[y * ((w + 7) / 8) + x / 8] >> (7 - x % 8)) & 1, frame.opaque[y * w + x]);
        }
    }
    EXPECT_TRUE(test_host.errors.empty());
}

TEST_F(EncodeTest, Format2RefusesUnfindableNamesAndBrokenAnimations) {
    // A 1 x 1 picture packs without trouble under a good name, so only the name can cause the
    // refusal.
    auto picture = [](const std::string& name) { return named(name, image_of(1, 1, {1})); };
    NamedPicture bad_frame = picture("a");
    bad_frame.animated = true;
    bad_frame.sequences = {{{0, 0, 2}}};  // names frame 2 of none
    NamedPicture too_many = picture("b");
    too_many.animated = true;
    too_many.sequences.resize(21);
    struct Case {
        const char* what;
        std::vector<NamedPicture> pictures;
    };
    // The last case is again a blank 321 x 160 picture, so both formats refuse that size.
    const Case cases[] = {
        {"empty name", {picture("")}},
        {"name of 7", {picture("abcdefg")}},
        {"space", {picture("a b")}},
        {"twice", {picture("abc"), picture("abc")}},
        {"missing frame", {bad_frame}},
        {"21 sequences", {too_many}},
        {"too large", {named("big", image_of(321, 160, Bytes(321 * 160, 0)))}},
    };
    for (const auto& c : cases) {
        Bytes bytes;
        std::string error;
        EXPECT_FALSE(encode_format2(c.pictures, &bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
