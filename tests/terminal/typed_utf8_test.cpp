/*
 * Feeds typed bytes one at a time to the UTF-8 reader, as a terminal delivers them, and joins the
 * characters it reports. The cases check that malformed bytes vanish without taking the good keys
 * after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/platform/terminal/terminal_text.h"

namespace {

struct TypedCase {
    const char* name;
    std::string bytes;
    std::u32string characters;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
};

class TypedUtf8Test : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedUtf8Test, EveryGoodCharacterComesThroughAndOnlyTheBadBytesGo) {
    // One reader serves the whole case, since it must remember an unfinished sequence from one
    // call to the next.
    Utf8Reader reader;
    std::u32string read;
    for (char byte : GetParam().bytes) {
        char32_t character = 0;
        if (terminal_read_utf8(reader, static_cast<uint8_t>(byte), &character)) read += character;
    }
    EXPECT_EQ(read, GetParam().characters);
}

// Some literals are split, as in "\xE9" "ab", because a hex escape would swallow the letters a and
// b as further digits. In "\xE2\x82\xC3\xA9" the third byte both ends the broken sequence and
// starts a good one, so it must be read again as a lead byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TypedUtf8Test,
    ::testing::Values(TypedCase{"Ascii", "look\r", U"look\r"},
                      TypedCase{"TwoThreeAndFourBytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x99\x82", U"caf\u00E9 \u20AC \U0001F642"},
                      // A Latin-1 byte typed in a UTF-8 terminal: the keys after it stay, Enter too.
                      TypedCase{"LoneLeadByteBeforeLetters", "si1\xE9" "ab\r", U"si1ab\r"},
                      TypedCase{"StrayContinuationByte", "a\x80" "b", U"ab"},
                      TypedCase{"SequenceBrokenByALeadByte", "\xE2\x82\xC3\xA9", U"\u00E9"},
                      TypedCase{"OverlongSlash", "\xC0\xAF/\xE0\x80\xAF", U"/"},
                      TypedCase{"Surrogate", "\xED\xA0\x80x", U"x"},
                      TypedCase{"PastUnicode", "\xF4\x90\x80\x80y\xF5z", U"yz"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
