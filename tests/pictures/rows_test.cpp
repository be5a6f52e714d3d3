// Pictures that claim no rows at all or 65535 of them, in both file formats:
// none is decoded past the work buffer, and an empty one decodes to no rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "picture_fixtures.h"
#include "support/test_image.h"

namespace {

using PictureRowsTest = PictureTest;

// One format-1 picture whose tree root is a leaf, so it needs no bit stream.
Bytes format1_of(uint16_t width, uint16_t rows) {
    Format1Record r;
    r.b = width;
    r.height = rows;
    r.root = 0x83;  // every pixel colour 3
    return format1_file({format1_record(r)});
}

// One format-2 picture named "pic" of `width` x `rows` with no planar data.
Bytes format2_of(uint16_t width, uint16_t rows) {
    Bytes block = format2_block(width, rows, {});
    append(block, NO_ANIMATION);
    return format2_file({{"pic", block}});
}

struct RowsCase {
    int format;
    uint16_t width;
    uint16_t rows;
    bool decoded;
    uint16_t decoded_rows;
    bool too_large;  // reported as "picture too large"
};

TEST_F(PictureRowsTest, NoRowsOr65535RowsStayInsideTheWorkBuffer) {
    const RowsCase cases[] = {
        {1, 8, 0, true, 0, false},
        {1, 1, 65535, false, 0, true},
        {1, 0, 65535, true, 0, false},  // no pixels: every row is blank and trimmed
        {1, 320, 160, true, 159, false},  // rows alternate 3 and 0, so the last is blank
        {2, 8, 0, true, 0, false},
        {2, 1, 65535, false, 0, true},
        {2, 0, 65535, true, 65535, false},  // no pixels to convert; format 2 does not trim
        {2, 320, 160, true, 160, false},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format) + ", " + std::to_string(c.width) + " x " +
                     std::to_string(c.rows));
        test_host_reset();
        TestImage memory(c.format == 1 ? 2 : 4, 256);
        std::memcpy(memory.bytes.data() + 0x10, "pic", 4);
        TempFile file(c.format == 1 ? format1_of(c.width, c.rows) : format2_of(c.width, c.rows));
        ASSERT_TRUE(pic_open_file(file.path.c_str(), game.version));
        Picture picture{};
        const uint8_t* pixels = pic_decode(c.format == 1 ? 0 : 0x10, &picture);
        EXPECT_EQ(pixels != nullptr, c.decoded);
        bool reported = false;
        for (const auto& e : test_host.errors) reported = reported || e == "picture too large";
        EXPECT_EQ(reported, c.too_large);
        if (!pixels) continue;
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.decoded_rows);
        EXPECT_GE(pixels, picture_file.work_buffer);
        EXPECT_LE(pixels + uint32_t{picture.width} * picture.height, picture_file.work_buffer + PIC_WORK_BUFFER_SIZE);
        if (c.format == 1 && c.decoded_rows > 0) {
            // The root leaf paints colour 3; the row XOR leaves 3 and 0 in turn.
            EXPECT_EQ(pixels[0], 3);
        }
        pic_release();
    }
}

}  // namespace
