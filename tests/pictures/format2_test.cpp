/*
 * Checks format 2: finding a picture by name in the directory, converting its bit planes to
 * pixels, and parsing the animation that may follow them. Most tests build a block, put it in a
 * file, open it as version 4 and load it through decode_named, which places the name in game
 * memory. Loading fills picture_file and anim_state, which anim_step and anim_get_frame then use,
 * so several tests look at those globals directly. Refused pictures must also leave nothing
 * playable behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "picture_fixtures.h"

namespace {

using Format2Test = PictureTest;

Bytes solid_block(uint16_t width, uint16_t height, uint8_t colour = 0) {
    uint16_t plane_bytes = uint16_t((width + 7) / 8);
    // The size_t cast matters because two uint16_t values multiply as int, which a large width and
    // height would overflow. A width of 12 gives 2 bytes per plane, the last 4 bits unused.
    Bytes b = format2_block(width, height, planar_from_pixels(width, height, Bytes(size_t(width) * height, colour), plane_bytes));
    append(b, NO_ANIMATION);
    return b;
}

TEST_F(Format2Test, FindsEntriesByTheirFirstSixCharactersCaseSensitively) {
    TempFile file(format2_file({{"abc", solid_block(1, 1)}, {"abcdef", solid_block(1, 1)}, {"xyz", solid_block(1, 1)}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    // The result is the byte offset of the 16-byte entry within the directory, so the third entry
    // is at 32. A name shorter than six characters must match in full: "ab" and "abcd" do not find
    // "abc".
    const std::pair<const char*, int32_t> cases[] = {
        {"abc", 0}, {"abcdef", 16}, {"abcdefgh", 16}, {"xyz", 32}, {"ABC", -1}, {"ab", -1}, {"abcd", -1}, {"", -1},
    };
    for (const auto& [name, offset] : cases) EXPECT_EQ(pic_find_entry(name), offset) << name;
}

TEST_F(Format2Test, OnlyTheFirst2048EntriesCanBeFound) {
    // One entry more than can be reached. The last one found is at 2047 * 16 = 32752, while the
    // next would be at 32768, beyond a signed 16-bit number. The directory size, 2049 * 16 =
    // 32784, still fits its unsigned 16-bit field.
    std::vector<Format2Entry> entries(2049);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = "p" + std::to_string(i);
        entries[i].offset_zero = true;
    }
    TempFile file(format2_file(entries));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    EXPECT_EQ(pic_find_entry("p2047"), 32752);
    EXPECT_EQ(pic_find_entry("p2048"), -1);
}

TEST_F(Format2Test, IgnoresAPartialEntryAtTheEndOfTheDirectory) {
    Bytes bytes = format2_file({{"abc", solid_block(1, 1)}});
    // Claim 10 more bytes of directory, holding a name but no offset.
    put_be16(bytes, 4, 26);
    // Goes in at byte 22, right after the 6-byte header and the one full entry. That pushes the
    // block from 22 to 32, so the offset field of "abc" has to be rewritten or the picture itself
    // would be lost.
    Bytes tail = {'z', 'z', 0, 0, 0, 0, 0, 0, 0, 0};
    bytes.insert(bytes.begin() + 22, tail.begin(), tail.end());
    put_be32(bytes, 6 + 8, 32);
    TempFile file(bytes);
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    EXPECT_EQ(pic_find_entry("zz"), -1);
    Picture p;
    EXPECT_NE(decode_named("abc", &p), nullptr);
}

TEST_F(Format2Test, ConvertsFourBitPlanesWithPlaneZeroAsTheLowBit) {
    // 12 pixels wide, rows of four 3-byte planes: wider planes than needed, so
    // the rows are found through the data size, not the width.
    const uint16_t width = 12, height = 2;
    // All 16 colours occur, so a swapped or missing plane changes some pixel. The second pixel,
    // colour 1, sets just bit 0x40 in the first byte of plane 0.
    Bytes pixels = {0, 1, 2, 4, 8, 15, 3, 5, 9, 6, 10, 12,  // row 0
                    15, 14, 13, 11, 7, 0, 8, 8, 8, 1, 1, 1};
    ColourWord palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = ColourWord(0x0123 + 0x1000 * i);
    // The data is 2 rows * 4 planes * 3 bytes = 24 bytes, so a row is 24 / 2 = 12 bytes. Working
    // from the width would give 2 bytes per plane and 8 per row, and put row 1 in the wrong place.
    Bytes block = format2_block(width, height, planar_from_pixels(width, height, pixels, 3), palette);
    append(block, NO_ANIMATION);
    TempFile file(format2_file({{"hall", block}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));

    Picture p;
    ASSERT_NE(decode_named("hall", &p), nullptr);
    EXPECT_EQ(p.width, width);
    EXPECT_EQ(p.height, height);
    EXPECT_FALSE(p.has_animation);
    EXPECT_EQ(picture_file.sequence_count, 0);
    EXPECT_EQ(Bytes(p.pixels, p.pixels + width * height), pixels);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p.palette[i], palette[i]);
    EXPECT_TRUE(test_host.errors.empty());
}

TEST_F(Format2Test, PicturesBeyondTheWorkBufferAreRefused) {
    struct Case {
        uint16_t width, height;
        const char* error;
    };
    // 320 x 160 is 51200 pixels and fits; one more column makes 51360 and does not. A picture with
    // no rows or no columns is accepted and must yield a pointer, not null.
    const Case cases[] = {{320, 160, nullptr}, {321, 160, "picture too large"}, {65535, 65535, "picture too large"},
                          {7, 0, nullptr}, {0, 9, nullptr}};
    for (const auto& c : cases) {
        test_host.errors.clear();
        Bytes bytes = format2_file({{"big", solid_block(c.width, c.height == 65535 ? 1 : c.height)}});
        // Built with one row and patched afterwards, since real data for 65535 rows would be huge.
        // The block starts at 6 + 16 = 22 and its height field is 44 bytes further on.
        if (c.height == 65535) {
            // The block claims far more rows than its data holds.
            bytes[6 + 16 + 44] = 0xFF;
            bytes[6 + 16 + 45] = 0xFF;
        }
        TempFile file(bytes);
        ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
        Picture p;
        const uint8_t* pixels = decode_named("big", &p);
        EXPECT_EQ(pixels == nullptr, c.error != nullptr) << c.width << "x" << c.height;
        if (c.error) {
            ASSERT_EQ(test_host.errors.size(), 1u);
            EXPECT_EQ(test_host.errors[0], c.error);
        } else {
            EXPECT_EQ(p.width, c.width);
            EXPECT_EQ(p.height, c.height);
        }
        pic_release();
    }
}

TEST_F(Format2Test, MissingAndBrokenBlocksYieldNoPicture) {
    Bytes short_data = format2_block(8, 2, Bytes(8, 0));
    // Byte 38 is the low byte of the size's high half, which is stored first, so 1 there adds
    // 0x10000 to the real size of 8.
    short_data[38] = 0x01;  // the data size now claims 65536 more bytes than the block holds
    Bytes unmarked = format2_block(8, 1, Bytes(4, 0xFF));  // ends where the marker would be
    Bytes past_file = format2_file({{"gone", solid_block(2, 2)}});
    put_be32(past_file, 6 + 12, 0x7FFFFFFF);

    struct Case {
        const char* name;
        const char* error;
        bool pixels;
    };
    // "blank" is listed with offset 0, which counts as having no picture and is not an error, just
    // like a name that is not listed. "tiny" is one byte short of the 48-byte block header and
    // must be reported.
    TempFile file(format2_file({{"blank", {}, true},
                                {"tiny", Bytes(47, 0)},
                                {"short", short_data},
                                {"open", unmarked},
                                {"good", solid_block(2, 2, 9)}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    const Case cases[] = {
        {"blank", nullptr, false},  {"nobody", nullptr, false},
        {"tiny", "picture block too short", false}, {"short", "picture block too short", false},
        {"open", nullptr, true},  {"good", nullptr, true},
    };
    for (const auto& c : cases) {
        test_host.errors.clear();
        Picture p;
        EXPECT_EQ(decode_named(c.name, &p) != nullptr, c.pixels) << c.name;
        EXPECT_FALSE(p.has_animation) << c.name;
        EXPECT_EQ(test_host.errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{}) << c.name;
    }
    pic_release();

    TempFile past(past_file);
    ASSERT_TRUE(pic_open_file(past.path.c_str(), 4));
    Picture p;
    EXPECT_EQ(decode_named("gone", &p), nullptr);
    // The entry claims 0x7FFFFFFF bytes, far more than the file has, so no block may be kept.
    EXPECT_EQ(picture_file.block, nullptr);
}

TEST_F(Format2Test, TakesTheNameFromGameMemoryWithinItsBounds) {
    TempFile file(format2_file({{"abc", solid_block(1, 1, 3)}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    Picture p;
    {
        // For format 2 the number given to pic_decode is a position in game memory. Position 1
        // leaves exactly the three letters up to the end, position 4 is the end itself, and
        // 0xFFFFFFFF would wrap if a length were added to it.
        GameMemory memory({'x', 'a', 'b', 'c'});  // no terminating zero before the end of memory
        EXPECT_NE(pic_decode(1, &p), nullptr);
        EXPECT_EQ(pic_decode(4, &p), nullptr);
        EXPECT_EQ(pic_decode(0xFFFFFFFF, &p), nullptr);
    }
    EXPECT_EQ(pic_decode(0, &p), nullptr);  // no game memory at all
    EXPECT_EQ(test_host.errors, std::vector<std::string>(3, "picture name outside memory"));
}

// One frame without a mask (followed by one with), two sequences, a script.
Bytes animated_block(const Bytes& script) {
    // 16 pixels take 2 bytes per plane, so the single row is 8 bytes, and 0xFF in plane 0 gives
    // the left half colour 1. The masked frame has 2 rows of 4 bytes and one mask byte per row.
    FrameSpec plain{16, 1, Bytes{0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {}};
    FrameSpec masked{8, 2, Bytes(8, 0x0F), Bytes{0xF0, 0x3C}};
    Bytes block = format2_block(4, 1, Bytes(4, 0));
    append(block, animation_section({plain, masked}, {{{10, 20, 1}, {11, 21, 2}}, {{5, 6, 2}}}, script));
    return block;
}

TEST_F(Format2Test, ParsesFramesMasksSequencesAndScript) {
    const Bytes script = {1, 1, 1, 2, 0};
    Bytes block = animated_block(script);
    TempFile file(format2_file({{"anim", block}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    // Set to a value that loading must replace; otherwise the check for 0 further down could pass
    // on old state.
    anim_state.script_position = -1;
    Picture p;
    ASSERT_NE(decode_named("anim", &p), nullptr);
    EXPECT_TRUE(p.has_animation);
    EXPECT_TRUE(test_host.errors.empty());

    const uint8_t* base = picture_file.block;
    // The 48-byte header and 4 bytes of pixels put the section at 52. Marker, frame count and two
    // spare bytes take 6 and a frame record 10, so the first frame's data is at 68. The second is
    // at 68 + 8 + 2 + 10 = 88, and its mask at 88 + 8 + 6 = 102, after a 6-byte mask header.
    const size_t section = 48 + 4;
    ASSERT_EQ(picture_file.frame_count, 2);
    const PlanarImage& f0 = picture_file.frames[0].image;
    EXPECT_EQ(f0.data - base, long(section + 6 + 10));
    EXPECT_EQ(f0.data_size, 8u);
    EXPECT_EQ(f0.width, 16);
    EXPECT_EQ(f0.height, 1);
    EXPECT_EQ(f0.row_bytes, 8);
    EXPECT_EQ(f0.plane_bytes, 2);
    EXPECT_EQ(f0.mask, nullptr);
    // The next record starts 2 bytes after the first frame's data.
    const PlanarImage& f1 = picture_file.frames[1].image;
    EXPECT_EQ(f1.data - base, long(section + 6 + 10 + 8 + 2 + 10));
    EXPECT_EQ(f1.row_bytes, 4);
    EXPECT_EQ(f1.plane_bytes, 1);
    ASSERT_NE(f1.mask, nullptr);
    EXPECT_EQ(f1.mask - base, long(f1.data - base + 8 + 6));
    EXPECT_EQ(f1.mask_size, 2);

    ASSERT_EQ(picture_file.sequence_count, 2);
    ASSERT_EQ(picture_file.sequences[0].step_count, 2);
    EXPECT_EQ(picture_file.sequences[0].steps[1].x, 11);
    EXPECT_EQ(picture_file.sequences[0].steps[1].y, 21);
    EXPECT_EQ(picture_file.sequences[0].steps[0].frame, 0);  // stored counting from 1
    EXPECT_EQ(picture_file.sequences[1].steps[0].frame, 1);
    ASSERT_EQ(picture_file.script_size, script.size());
    EXPECT_EQ(std::memcmp(picture_file.script, script.data(), script.size()), 0);
    EXPECT_EQ(anim_state.script_position, 0);
    EXPECT_EQ(anim_state.wait, -1);
}

TEST_F(Format2Test, WithoutFramesTheSequenceCountFollowsTheFrameCount) {
    Bytes block = format2_block(1, 1, Bytes(4, 0));
    // With no frame records the sequence count stands directly after the frame count. The step
    // stores frame 0, which becomes -1 once counting starts from 0, so code that uses step frames
    // has to expect a negative index.
    append(block, animation_section({}, {{{1, 2, 0}}, {}, {}}, {0}));
    TempFile file(format2_file({{"seq", block}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    Picture p;
    ASSERT_NE(decode_named("seq", &p), nullptr);
    EXPECT_EQ(picture_file.frame_count, 0);
    EXPECT_EQ(picture_file.sequence_count, 3);
    EXPECT_EQ(picture_file.sequences[0].steps[0].frame, -1);
}

TEST_F(Format2Test, UnusableAnimationsYieldNoPictureAndNothingToPlay) {
    std::vector<std::vector<StepSpec>> many_sequences(21);
    std::vector<StepSpec> long_sequence(201, StepSpec{0, 0, 1});
    struct Case {
        const char* what;
        Bytes section;
        const char* error;
    };
    // The frame section has a count of 201 and no records, so the count has to be refused before
    // any frame is read. The last section has a marker other than 208, 94 and then ends, leaving
    // no room for a frame count.
    const Case cases[] = {
        {"201 frames", {0, 0, 201, 0, 0, 0}, "animation frame array too short"},
        {"21 sequences", animation_section({}, many_sequences, {0}), "animation position array too short"},
        {"201 steps", animation_section({}, {long_sequence}, {0}), "animation position array too short"},
        {"marker only", {1, 2}, "animation data outside picture block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_host.errors.clear();
        // A good animated picture first, so stale tables would be there to misuse.
        Bytes bad = format2_block(2, 1, Bytes(4, 0));
        append(bad, c.section);
        TempFile file(format2_file({{"good", animated_block({1, 1, 1, 9, 2, 9, 0})}, {"bad", bad}}));
        ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
        Picture p;
        ASSERT_NE(decode_named("good", &p), nullptr);
        EXPECT_EQ(decode_named("bad", &p), nullptr);
        // The pixels are converted before the animation is parsed, so the Picture is already
        // filled in although the call returns null. Callers must go by the return value.
        EXPECT_TRUE(p.has_animation);
        EXPECT_EQ(p.width, 2);  // the picture itself was converted
        EXPECT_EQ(test_host.errors, std::vector<std::string>{c.error});
        EXPECT_EQ(picture_file.sequence_count, 0);
        const PlacedFrame* list = nullptr;
        uint16_t count = 0;
        // With the sequence count at 0 a step reports nothing to show, and frame 0 of the good
        // picture can no longer be fetched.
        EXPECT_EQ(anim_step(&list, &count), 0);
        uint16_t w, h;
        const uint8_t* mask;
        EXPECT_EQ(anim_get_frame(0, &w, &h, &mask), nullptr);
        pic_release();
    }
}

TEST_F(Format2Test, EveryTruncationOfAnAnimatedBlockStaysInsideIt) {
    const Bytes full = animated_block({1, 1, 1, 2, 2, 3, 0});
    // The full block is 147 bytes, so the cuts run from 0 to 146. A cut at 52 ends just after the
    // pixels and is a plain picture without a marker; cuts from 141 on shorten the script, which
    // stepping then has to survive.
    for (size_t size = 0; size < full.size(); ++size) {
        test_host.errors.clear();
        TempFile file(format2_file({{"cut", Bytes(full.begin(), full.begin() + long(size))}}));
        ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
        Picture p;
        const uint8_t* pixels = decode_named("cut", &p);
        if (!pixels) {
            // A cut block may be refused or accepted, but a refusal must come with exactly one
            // report.
            ASSERT_EQ(test_host.errors.size(), 1u) << size;
        } else {
            const PlacedFrame* list;
            uint16_t count;
            for (int i = 0; i < 10; ++i) anim_step(&list, &count);
        }
        pic_release();
    }
}

TEST_F(Format2Test, AMissingPictureStopsThePreviousAnimation) {
    TempFile file(format2_file({{"anim", animated_block({1, 1, 1, 9, 2, 9, 0})}}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 4));
    Picture p;
    ASSERT_NE(decode_named("anim", &p), nullptr);
    const uint8_t* block = picture_file.block;
    EXPECT_EQ(decode_named("other", &p), nullptr);
    // Loading an unknown name does not free the old block. Setting the sequence count to 0 is what
    // stops playback, so that count, not the block pointer, tells whether there is something to
    // play.
    EXPECT_EQ(picture_file.block, block);  // kept, but no longer played
    EXPECT_EQ(picture_file.sequence_count, 0);
    const PlacedFrame* list;
    uint16_t count;
    EXPECT_EQ(anim_step(&list, &count), 0);
}

}  // namespace
