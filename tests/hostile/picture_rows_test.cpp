// Pictures that claim no rows at all or 65535 of them, in both file formats:
// none is decoded past the work buffer, and an empty one decodes to no rows.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_file.h"
#include "pictures/picture.h"
#include "pictures/picture_file.h"
#include "support/test_host.h"
#include "support/test_image.h"

namespace {

class HostilePictureTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }
};

void put_be16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
void put_be32(std::vector<uint8_t>& out, uint32_t v) {
    put_be16(out, v >> 16);
    put_be16(out, v & 0xFFFF);
}

// One format-1 picture whose tree root is a leaf, so it needs no bit stream.
std::vector<uint8_t> format1_file(uint16_t width, uint16_t rows) {
    std::vector<uint8_t> record(66, 0);
    record[4] = static_cast<uint8_t>(width >> 8);
    record[5] = static_cast<uint8_t>(width);
    record[6] = static_cast<uint8_t>(rows >> 8);
    record[7] = static_cast<uint8_t>(rows);
    record[60] = 0;
    record[61] = 0x83;  // every pixel colour 3
    std::vector<uint8_t> out = {'O', 'm', 'P', 'i'};
    put_be32(out, static_cast<uint32_t>(12 + record.size()));
    put_be32(out, 12);
    out.insert(out.end(), record.begin(), record.end());
    return out;
}

// One format-2 picture named "pic" with `width` x `rows` and no planar data.
std::vector<uint8_t> format2_file(uint16_t width, uint16_t rows) {
    std::vector<uint8_t> block(48, 0);
    block[42] = static_cast<uint8_t>(width);
    block[43] = static_cast<uint8_t>(width >> 8);
    block[44] = static_cast<uint8_t>(rows);
    block[45] = static_cast<uint8_t>(rows >> 8);
    block.push_back(208);
    block.push_back(94);
    std::vector<uint8_t> out = {'O', 'm', 'P', '2'};
    put_be16(out, 16);
    const uint8_t name[8] = {'p', 'i', 'c', 0, 0, 0, 0, 0};
    out.insert(out.end(), name, name + 8);
    put_be32(out, 22);
    put_be32(out, static_cast<uint32_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

struct RowsCase {
    int format;
    uint16_t width;
    uint16_t rows;
    bool decoded;
    uint16_t decoded_rows;
    bool too_large;  // reported as "picture too large"
};

TEST_F(HostilePictureTest, NoRowsOr65535RowsStayInsideTheWorkBuffer) {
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
        TempFile file(c.format == 1 ? format1_file(c.width, c.rows) : format2_file(c.width, c.rows), ".gfx");
        ASSERT_TRUE(pic_open_file(file.path(), game.version));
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

// A format-1 file that claims (and, sparse, holds) a gigabyte of pictures is
// refused unread, and the FIFO a player cannot read without waiting for ever
// is refused unopened: neither leaves pictures behind.
TEST_F(HostilePictureTest, HugeOrUnreadablePictureFilesGiveNoPictures) {
    const std::string sparse = testing::TempDir() + "ombrice-huge.gfx";
    std::vector<uint8_t> header = {'O', 'm', 'P', 'i'};
    put_be32(header, 0x40000000);
    int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    ASSERT_EQ(ftruncate(fd, 0x40000010), 0);
    close(fd);
    EXPECT_FALSE(pic_open_file(sparse.c_str(), 1));
    EXPECT_EQ(picture_file.contents, nullptr);
    unlink(sparse.c_str());

    const std::string fifo = testing::TempDir() + "ombrice-fifo.gfx";
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(pic_open_file(fifo.c_str(), 1));
    EXPECT_FALSE(pic_available());
    unlink(fifo.c_str());
}

}  // namespace
