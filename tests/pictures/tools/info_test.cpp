/*
 * Runs info_picture_file on encoded bytes in memory and checks the text it prints for each
 * picture. Some tests first damage the bytes, by overwriting an index entry or cutting off the
 * end, to see how the listing and format1_picture_count cope with entries that lead nowhere.
 */
#include <gtest/gtest.h>

#include "tool_fixtures.h"
#include "tools/file_info.h"
#include "tools/picture_survey.h"

namespace {

using InfoTest = PictureTest;

// Returns the printed text, and the result code if status is given. The stream must be closed
// before text and size are read, and its buffer freed afterwards. "p.gfx" is only the name to
// print; no such file is opened.
std::string info(const Bytes& bytes, int* status = nullptr) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    int result = info_picture_file("p.gfx", bytes.data(), bytes.size(), out);
    std::fclose(out);
    std::string s(text, size);
    std::free(text);
    if (status) *status = result;
    return s;
}

TEST_F(InfoTest, ListsTheFirstFormatsPicturesByNumber) {
    Bytes bytes;
    std::string error;
    // The pixels are not 0, since format 1 drops blank rows at top and bottom and the listed
    // heights would then differ.
    ASSERT_TRUE(encode_format1({image_of(3, 2, Bytes(6, 1)), image_of(40, 7, Bytes(280, 2))}, &bytes, &error));
    std::string text = info(bytes);
    EXPECT_NE(text.find("format 1"), std::string::npos) << text;
    EXPECT_NE(text.find("2 pictures"), std::string::npos) << text;
    EXPECT_NE(text.find("    0  3x2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    1  40x7\n"), std::string::npos) << text;
}

TEST_F(InfoTest, ListsTheSecondFormatsPicturesByName) {
    NamedPicture animated = named("door", image_of(2, 2, Bytes(4, 1)));
    animated.animated = true;
    animated.script = {0};
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(encode_format2({named("hall", image_of(5, 3, Bytes(15, 0))), animated, named("gone", image_of(1, 1, {0}))},
                               &bytes, &error));
    Bytes absent = bytes;
    // Two 16-byte entries follow the 6-byte header, so the third entry starts at 38 and the field
    // set to 0 lies 8 bytes into it.
    put_be32(absent, 6 + 32 + 8, 0);  // "gone" is listed but not present
    std::string text = info(absent);
    EXPECT_NE(text.find("3 pictures"), std::string::npos) << text;
    EXPECT_NE(text.find("hall    5x3  still\n"), std::string::npos) << text;
    EXPECT_NE(text.find("door    2x2  animation\n"), std::string::npos) << text;
    EXPECT_NE(text.find("gone    not present\n"), std::string::npos) << text;

    // "gone" was packed last, so the cut falls in its block.
    bytes.resize(bytes.size() - 10);  // the last block now runs past the end
    EXPECT_NE(info(bytes).find("gone    block outside the file"), std::string::npos) << info(bytes);
}

TEST_F(InfoTest, CountsIndexEntriesUpToTheFirstRecord) {
    Bytes bytes;
    std::string error;
    ASSERT_TRUE(encode_format1(std::vector<IndexedImage>(5, image_of(1, 1, {1})), &bytes, &error));
    EXPECT_EQ(format1_picture_count(bytes.data(), bytes.size()), 5u);
    Bytes into_index = bytes;
    // Index entries are 4 bytes each and start at byte 8. The five end at 28, so a record at 12
    // would lie inside the index; counting stops there with entries 0 and 1.
    put_be32(into_index, 8 + 4 * 2, 12);  // entry 2 points into the index
    EXPECT_EQ(format1_picture_count(into_index.data(), into_index.size()), 2u);
    Bytes past_end = bytes;
    put_be32(past_end, 8, uint32_t(bytes.size()));
    EXPECT_EQ(format1_picture_count(past_end.data(), past_end.size()), 0u);
    // Ten bytes end in the middle of the first entry, so there is nothing to count.
    EXPECT_EQ(format1_picture_count(bytes.data(), 10), 0u);

    int status = 0;
    EXPECT_EQ(info({'n', 'o', 'p', 'e', 0, 0, 0, 0}, &status), "p.gfx: not a picture file\n");
    EXPECT_EQ(status, 1);
}

}  // namespace
