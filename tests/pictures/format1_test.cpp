/*
 * Builds small format-1 pictures, writes them to temporary files and checks what pic_open_file and
 * pic_decode make of them. Decoding follows a record's code tree bit by bit to paint colours, runs
 * or a fill, then undoes the XOR with the row above and drops blank rows at both ends. The open
 * file, the work buffer that decoded pixels point into and the error list are globals, so a test
 * opens before it decodes, and loops that decode from several files release each one. Damaged
 * files must be refused on opening or give a null picture with one reported error.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "picture_fixtures.h"

namespace {

using Format1Test = PictureTest;

// A tree of two nodes with root 1: "0" is a run of 2, "11" colour 5, "10" colour 2.
Format1Record small_tree_record(uint16_t width, uint16_t height, const std::string& bits) {
    Format1Record r;
    // The width is b - a, so a non-zero start shows that the subtraction is really made: with
    // width 4, b is 7 and 7 - 3 gives 4.
    r.a = 3;
    r.b = uint16_t(3 + width);
    r.height = height;
    // The top four bits are set as well, so a decoder that masked them off would fail the palette
    // comparison; entry 5, for example, is 0xF555.
    for (int i = 0; i < 16; ++i) r.palette[i] = ColourWord(0x111 * (i % 8) | 0xF000);
    r.root = 1;
    // Each pair holds the successor for a 1 bit, then the one for a 0 bit; 128 marks a leaf, and a
    // smaller value names a node. From root 1, a 1 bit leads to node 0, which ends in colour 5 or
    // 2, while a 0 bit ends at once in code 18, the run of 2.
    r.tree = {128 | 5, 128 | 2, 0, 128 | 18};
    r.stream = bit_stream(bits);
    return r;
}

// Copies the pixels out of the work buffer, using the height left after trimming, so a blank
// picture gives an empty vector.
Bytes decoded(const Picture& p) { return Bytes(p.pixels, p.pixels + p.width * p.height); }

// A run repeats the current colour, so row 1 is stored as 5 5 5 2; XORed with row 0 (0 0 5 2) it
// becomes 5 5 0 0. Row 2 is stored as 2 2 2 5 and becomes 7 7 2 5, which comes out right only if
// row 1 was restored first.
TEST_F(Format1Test, DecodesRunsThroughTheTreeAndUndoesTheRowXor) {
    Format1Record other = four_bit_record(2, 1, {9, 9});
    // Row 0: run 2 (colour 0 before any colour code), 5, 2. Row 1: 5, run 2, 2,
    // stored XORed with row 0. Row 2: 2, run 2, 5, stored XORed with restored row 1.
    Format1Record r = small_tree_record(4, 3, "0 11 10  11 0 10  10 0 11");
    TempFile file(format1_file({format1_record(other), format1_record(r)}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 2));

    for (uint32_t number : {1u, 257u}) {  // only the low 8 bits select the picture
        Picture p;
        ASSERT_NE(pic_decode(number, &p), nullptr) << number;
        EXPECT_EQ(p.width, 4);
        EXPECT_EQ(p.height, 3);
        EXPECT_FALSE(p.has_animation);
        EXPECT_EQ(decoded(p), (Bytes{0, 0, 5, 2, 5, 5, 0, 0, 7, 7, 2, 5}));
        for (int i = 0; i < 16; ++i) EXPECT_EQ(p.palette[i], r.palette[i]);
    }
    // The low 8 bits of 256 are 0, so this selects the other record. Its size and pixels differ,
    // so nothing of the previous decode may remain in the result.
    Picture first;
    ASSERT_NE(pic_decode(256, &first), nullptr);
    EXPECT_EQ(decoded(first), (Bytes{9, 9}));
    EXPECT_TRUE(test_host.errors.empty());
}

// The run and the colour code paint 0 0 3, and the fill paints the remaining five pixels with 3,
// across the row end. The XOR comes afterwards: row 1 is 3 3 3 3 against 0 0 3 3, which leaves 3 3
// 0 0.
TEST_F(Format1Test, CodeSixteenFillsTheRestWithTheCurrentColour) {
    Format1Record r = small_tree_record(4, 2, "0 11 10");
    r.tree = {128 | 3, 128 | 16, 0, 128 | 18};  // "11" colour 3, "10" fill
    TempFile file(format1_file({format1_record(r)}));
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 0));
    Picture p;
    ASSERT_NE(pic_decode(0, &p), nullptr);
    EXPECT_EQ(decoded(p), (Bytes{0, 0, 3, 3, 3, 3, 0, 0}));
}

TEST_F(Format1Test, TrimsOnlyTheBlankRowsAtTopAndBottom) {
    struct Case {
        const char* what;
        uint16_t width;
        std::vector<Bytes> rows;
        uint16_t height;
        uint16_t top;
    };
    const Case cases[] = {
        {"all blank", 3, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0, 0},
        {"3 top, 2 bottom", 2, {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 4}, {0, 0}, {0, 0}}, 2, 3},
        {"blank inside kept", 2, {{1, 1}, {0, 0}, {2, 2}}, 3, 0},
        {"width 0", 0, {{}, {}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes pixels;
        for (const auto& row : c.rows) append(pixels, row);
        TempFile file(format1_file({format1_record(four_bit_record(c.width, uint16_t(c.rows.size()), pixels))}));
        ASSERT_TRUE(pic_open_file(file.path.c_str(), 1));
        Picture p;
        ASSERT_NE(pic_decode(0, &p), nullptr);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        // Trimming moves the start pointer and leaves the pixels where they were decoded. With 3
        // blank rows of width 2 on top, the picture starts 6 bytes into the work buffer.
        EXPECT_EQ(p.pixels, picture_file.work_buffer + c.top * c.width);
        Bytes expected(pixels.begin() + c.top * c.width, pixels.begin() + (c.top + c.height) * c.width);
        EXPECT_EQ(decoded(p), expected);
        pic_release();
    }
}

// The records have neither tree nor stream, so the root itself must supply the code for all 8
// pixels. Colour 5 gives rows 5, 0, 5, 0 after the XOR, and the blank last row is trimmed. The
// other roots paint the starting colour 0, so no row is left.
TEST_F(Format1Test, RootAtOrAbove128ReadsNoBits) {
    struct Case {
        uint16_t root;
        Bytes pixels;  // after trimming; width 2, 4 rows untrimmed
    };
    const Case cases[] = {
        {128 | 5, {5, 5, 0, 0, 5, 5}},  // every code is colour 5; the XOR makes rows alternate
        {128 | 16, {}},
        {128 | 40, {}},
        {0xFFFF, {}},  // the tree would reach far past the file, but is never entered
    };
    for (const auto& c : cases) {
        Format1Record r;
        r.b = 2;
        r.height = 4;
        r.root = c.root;
        TempFile file(format1_file({format1_record(r)}));
        ASSERT_TRUE(pic_open_file(file.path.c_str(), 3));
        Picture p;
        ASSERT_NE(pic_decode(0, &p), nullptr) << c.root;
        EXPECT_EQ(decoded(p), c.pixels) << c.root;
        EXPECT_TRUE(test_host.errors.empty());
        pic_release();
    }
}

// Versions below 4 accept only the "OmPi" signature, and version 4 wants "OmP2". The short header
// is 7 bytes long, one less than the signature and size field need.
TEST_F(Format1Test, OpensOnlyTheFormatThatFitsTheGameVersion) {
    Bytes one = format1_file({format1_record(four_bit_record(1, 1, {1}))});
    Bytes two = format2_file({{"x", format2_block(0, 0, {})}});
    Bytes other = one;
    other[3] = 'X';
    struct Case {
        const Bytes* bytes;
        uint8_t version;
        bool available;
    };
    const Bytes short_header = {'O', 'm', 'P', 'i', 0, 0, 0};
    const Case cases[] = {
        {&one, 0, true},  {&one, 3, true},   {&one, 4, false},          {&two, 4, true},
        {&two, 2, false}, {&other, 1, false}, {&short_header, 1, false},
    };
    for (const auto& c : cases) {
        TempFile file(*c.bytes);
        EXPECT_EQ(pic_open_file(file.path.c_str(), c.version), c.available) << int(c.version);
        EXPECT_EQ(pic_available(), c.available);
        EXPECT_EQ(picture_file.format, c.available ? (c.version < 4 ? PIC_FORMAT1 : PIC_FORMAT2) : PIC_NONE);
        pic_release();
        EXPECT_FALSE(pic_available());
    }
    EXPECT_FALSE(pic_open_file(nullptr, 1));
    EXPECT_FALSE(pic_open_file("/nonexistent/pictures.gfx", 1));
    Picture p;
    // With no file open, decoding returns null and reports nothing; a game without pictures is not
    // an error.
    EXPECT_EQ(pic_decode(0, &p), nullptr);
    EXPECT_TRUE(test_host.errors.empty());
}

TEST_F(Format1Test, RefusesASizeFieldTheFileCannotSupply) {
    Bytes good = format1_file({format1_record(four_bit_record(1, 1, {1}))});
    // The size counts from the start of the file, header included, so 0 and 7 are too small to
    // cover the 8 header bytes. The file has 109 bytes, so 110 is already one too many.
    for (uint32_t size : {0u, 7u, uint32_t(good.size() + 1), 0xFFFFFFFFu}) {
        Bytes bytes = good;
        put_be32(bytes, 4, size);
        TempFile file(bytes);
        EXPECT_FALSE(pic_open_file(file.path.c_str(), 1)) << size;
        EXPECT_FALSE(pic_available());
        EXPECT_EQ(picture_file.contents, nullptr);
    }
    // A file longer than its size field is read only as far as the field says.
    Bytes longer = good;
    longer.resize(good.size() + 100, 0xAB);
    TempFile file(longer);
    ASSERT_TRUE(pic_open_file(file.path.c_str(), 1));
    // The contents leave out the 8 header bytes: the field says 109, so 101 bytes are kept and the
    // 100 added ones are ignored.
    EXPECT_EQ(picture_file.contents_size, good.size() - 8);
}

// A file that claims (and, sparse, holds) a gigabyte of pictures is refused
// unread, and the FIFO a player cannot read without waiting for ever is
// refused unopened: neither leaves pictures behind.
TEST_F(Format1Test, HugeOrUnreadablePictureFilesGiveNoPictures) {
    const std::string sparse = testing::TempDir() + "ombrice-huge-" + std::to_string(getpid()) + ".gfx";
    Bytes header = {'O', 'm', 'P', 'i'};
    put_be32(header, 4, 0x40000000);
    int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, header.data(), header.size()), static_cast<ssize_t>(header.size()));
    // The file is made 16 bytes longer than its size field claims, so it cannot be refused for
    // missing data; the claimed size itself has to be the reason.
    ASSERT_EQ(ftruncate(fd, 0x40000010), 0);
    close(fd);
    EXPECT_FALSE(pic_open_file(sparse.c_str(), 1));
    EXPECT_EQ(picture_file.contents, nullptr);
    unlink(sparse.c_str());

    const std::string fifo = testing::TempDir() + "ombrice-fifo-" + std::to_string(getpid()) + ".gfx";
    // mkfifo fails if the name already exists, so a leftover from an earlier run has to go first.
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(pic_open_file(fifo.c_str(), 1));
    EXPECT_FALSE(pic_available());
    unlink(fifo.c_str());
}

TEST_F(Format1Test, HostileRecordsStayInsideTheFileAndReport) {
    struct Case {
        const char* what;
        Bytes file;
        uint8_t number;
        const char* error;  // nullptr: decodes without a report
    };
    auto with_record = [](Format1Record r) { return format1_file({format1_record(r)}); };
    Format1Record tall = four_bit_record(1, 1, {1});
    tall.height = 65535;
    Format1Record wide = four_bit_record(1, 1, {1});
    wide.a = 1;
    // The subtraction wraps in 16 bits: 0 - 1 gives 65535.
    wide.b = 0;  // width 65535
    Format1Record exact = four_bit_record(320, 160, Bytes(320 * 160, 0));
    Format1Record no_rows = four_bit_record(5, 0, {});
    Format1Record loop = four_bit_record(2, 2, {1, 2, 3, 4});
    loop.root = 0;
    // The stream holds 2 bytes, so the walk takes 16 bits without reaching a leaf, and the end of
    // the data is what stops it.
    loop.tree = {0, 0};  // a node that leads only to itself
    Format1Record missing_node = loop;
    missing_node.tree = {5, 5};
    Format1Record big_tree = loop;
    // Root 100 implies at least 101 nodes, or 202 bytes of tree, far more than the file has left.
    big_tree.root = 100;
    Format1Record truncated = four_bit_record(4, 4, Bytes(16, 3));
    // Sixteen pixels of 4 bits need 8 bytes; the 3 that remain are enough for 6 pixels.
    truncated.stream.resize(3);
    Bytes bad_offset = with_record(four_bit_record(1, 1, {1}));
    put_be32(bad_offset, 8, 4);  // points into the header
    Bytes past_end = with_record(four_bit_record(1, 1, {1}));
    // In 32 bits, this offset plus the 66 bytes of a record header wraps round to 50, so a bounds
    // check on the plain sum would let it through.
    put_be32(past_end, 8, 0xFFFFFFF0);

    const Case cases[] = {
        {"65535 rows", with_record(tall), 0, "picture too large"},
        {"width 65535", with_record(wide), 0, "picture too large"},
        {"320 x 160 fits", with_record(exact), 0, nullptr},
        {"no rows", with_record(no_rows), 0, nullptr},
        {"tree without leaves", with_record(loop), 0, "picture data ends early"},
        {"successor names a missing node", with_record(missing_node), 0, "bad picture code tree"},
        {"tree past the file", with_record(big_tree), 0, "picture outside file"},
        {"stream cut short", with_record(truncated), 0, "picture data ends early"},
        {"index entry past the file", with_record(four_bit_record(1, 1, {1})), 9, "picture outside file"},
        {"record in the header", bad_offset, 0, "picture outside file"},
        {"record past the file", past_end, 0, "picture outside file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture clears the errors once per test, not once per case, and the count below must
        // cover this case alone.
        test_host.errors.clear();
        TempFile file(c.file);
        ASSERT_TRUE(pic_open_file(file.path.c_str(), 2));
        Picture p;
        const uint8_t* pixels = pic_decode(c.number, &p);
        if (c.error) {
            EXPECT_EQ(pixels, nullptr);
            ASSERT_EQ(test_host.errors.size(), 1u);
            EXPECT_EQ(test_host.errors[0], c.error);
        } else {
            EXPECT_NE(pixels, nullptr);
            EXPECT_TRUE(test_host.errors.empty());
            EXPECT_EQ(p.height, 0);  // both pictures are blank
        }
        pic_release();
    }
}

}  // namespace
