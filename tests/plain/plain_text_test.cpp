/*
 * Checks the plain-text front end by pushing characters in and comparing what comes out as exact
 * strings. A test fills in options first, then calls start() with the typed input, if it has some.
 * Game text goes in through put() or plain_put_char(), status text through plain_status_char(),
 * and typed lines come back through plain_get_char(). written() gives the output so far, so a
 * changed blank or newline fails a test.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "game/host.h"
#include "plain_fixture.h"

namespace {

// Game text with "|" marking a flush (the core flushes before each read).
struct WrapCase {
    const char* name;
    int width;
    const char* text;
    const char* shown;
};

class WrapTest : public PlainTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, Wraps) {
    const WrapCase& c = GetParam();
    options.width = c.width;
    start();
    for (const char* p = c.text; *p; ++p) {
        if (*p == '|')
            plain_flush();
        else
            plain_put_char(static_cast<uint8_t>(*p));
    }
    EXPECT_EQ(written(), c.shown);
}

// At width 10, "aaaa bbbb" takes 9 columns and " cccc" would make 14, so the space before "cccc"
// turns into the newline. After a flush "abc" is already out: " defghijkl" would end at column 13
// and moves down, while " def" ends at 7 and stays.
const WrapCase WRAP_CASES[] = {
    {"NoWidthNoBreak", 0, "the quick brown fox jumps over the lazy dog", "the quick brown fox jumps over the lazy dog"},
    {"AtTheLastSpaceThatFits", 10, "aaaa bbbb cccc dd", "aaaa bbbb\ncccc dd"},
    {"ALineOfExactlyTheWidth", 9, "aaaa bbbb\n", "aaaa bbbb\n"},
    {"ASpaceRightAtTheWidth", 4, "aaaa bbbb", "aaaa\nbbbb"},
    {"SpacesAtTheBreakAreDropped", 4, "aaaa   bb", "aaaa\nbb"},
    {"AWordLongerThanALine", 4, "abcdefghij", "abcd\nefgh\nij"},
    {"ANewlineStartsTheCount", 5, "abc\nabcde", "abc\nabcde"},
    {"AfterAFlushTheNextWordMovesDown", 10, "abc| defghijkl", "abc\ndefghijkl"},
    {"AfterAFlushShortTextStays", 10, "abc| def", "abc def"},
};

INSTANTIATE_TEST_SUITE_P(Plain, WrapTest, ::testing::ValuesIn(WRAP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlainTest, ControlCharactersNeverReachTheOutput) {
    start();
    // The literal is split after \x07 and \x9b because a hex escape takes in as many hex digits as
    // follow, and "c" and "d" are hex digits. Only the escape byte itself goes, so "[31m" stays as
    // ordinary text, and the tab becomes a space.
    put("a\x1b[31mb\x07" "c\x9b" "d\te\rf\x7fg\n");
    EXPECT_EQ(written(), "a[31mbcd efg\n");
}

TEST_F(PlainTest, Latin1IsWrittenAsUtf8) {
    start();
    put("caf\xe9 \xa3" "5\n");
    EXPECT_EQ(written(), "caf\xc3\xa9 \xc2\xa3" "5\n");
}

TEST_F(PlainTest, StatusLineOnlyWhenAskedAndWhenItChanges) {
    options.show_status = true;
    start();
    auto status = [](const std::string& line) {
        for (char c : line) plain_status_char(static_cast<uint8_t>(c));
        plain_status_char(10);
    };
    // This line and the next status differ only in trailing spaces, which do not count as a
    // change, so one copy is expected.
    status("HALL     SCORE: 0   ");
    put("You are in the hall.\n");
    status("HALL     SCORE: 0");
    put("Still here");
    // "Still here" has no newline yet, so the changed status must end that line before it is
    // written.
    status("GARDEN\tSCORE: 1");
    put(".\n");
    // An empty status writes nothing but does replace the remembered line, which is why the same
    // GARDEN line appears again after it.
    status("");
    status("GARDEN\tSCORE: 1");
    EXPECT_EQ(written(),
              "HALL     SCORE: 0\n"
              "You are in the hall.\n"
              "Still here\n"
              "GARDEN\tSCORE: 1\n"
              ".\n"
              "GARDEN\tSCORE: 1\n");
}

TEST_F(PlainTest, StatusLineHiddenWithoutTheOption) {
    start();
    for (char c : std::string("HALL\n")) plain_status_char(static_cast<uint8_t>(c));
    put("text\n");
    EXPECT_EQ(written(), "text\n");
}

TEST_F(PlainTest, TypedLinesAreHandedOutOneCharacterAtATime) {
    start("look\r\n#undo and more\ncaf\xc3\xa9\n\x01\n");
    std::string got;
    for (uint8_t c; (c = plain_get_char(1)) != HOST_INPUT_ABANDON;) got.push_back(static_cast<char>(c));
    // The "#undo" line arrives as a single zero byte, without its remaining words or a newline.
    // The zero is appended as a char because inside the literal it would end the string. The \x01
    // byte is read as a space.
    EXPECT_EQ(got, std::string("look\n") + '\0' + "caf\xe9\n \n");
    EXPECT_TRUE(plain_input_ended());
    EXPECT_EQ(plain_get_char(1), HOST_INPUT_ABANDON);
}

TEST_F(PlainTest, AnOverlongTypedLineIsCutAndTheNextOneIsWhole) {
    start(std::string(10000, 'x') + "\nlook\n");
    size_t characters = 0;
    while (plain_get_char(1) != 10) ++characters;
    // The 5904 characters past the limit are dropped, not handed out as a second line.
    EXPECT_EQ(characters, 4096u);
    std::string next;
    for (uint8_t c; (c = plain_get_char(1)) != 10;) next.push_back(static_cast<char>(c));
    EXPECT_EQ(next, "look");
}

TEST_F(PlainTest, SomethingShownEndsTheLineItInterrupts) {
    start();
    put("Some text");
    // The open line "Some text" is ended first, and the shown line brings its own newline, so ">"
    // starts a fresh line.
    plain_show_line("[Picture: a\x1b.png]");
    put(">");
    EXPECT_EQ(written(), "Some text\n[Picture: a.png]\n>");
}

TEST_F(PlainTest, TranscriptHoldsWhatWasShownAndTyped) {
    auto path = std::filesystem::temp_directory_path() / ("ombrice-plain-" + std::to_string(std::random_device{}()));
    options.transcript_path = path.string();
    {
        // Text already in the file must survive, which shows that the transcript is appended to.
        std::ofstream earlier(path);
        earlier << "earlier session\n";
    }
    start("wait\x07\n");
    put("Welcome.\n>");
    while (plain_get_char(1) != 10) {
    }
    put("Time passes.\n>");
    ASSERT_EQ(plain_get_char(1), HOST_INPUT_ABANDON);
    // The transcript is finished before the file is read back. The typed "wait" is expected only
    // there, not in written(), and its \x07 in neither.
    ASSERT_TRUE(plain_text_finish());
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    EXPECT_EQ(text, "earlier session\nWelcome.\n>wait\nTime passes.\n>\n");
    EXPECT_EQ(written(), "Welcome.\n>Time passes.\n>\n");
}

}  // namespace
