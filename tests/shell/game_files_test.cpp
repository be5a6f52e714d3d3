/*
 * Checks how the shell treats file names: deriving the sibling paths of a game, accepting or
 * refusing a request for a new game, and converting between wide text and UTF-8. The request tests
 * use the shell fixture because they look at the shared signals and events; the path and text
 * tests call pure conversions and need no set-up. Much of the weight is on buffer limits, where
 * the terminator decides whether a result fits.
 */
#include <gtest/gtest.h>

#include "shell/game_thread.h"
#include "shell/wide_text.h"
#include "shell_fixture.h"

namespace {

struct DeriveCase {
    const char* name;
    std::wstring game;
    std::wstring pictures;
    friend void PrintTo(const DeriveCase& c, std::ostream* os) { *os << c.name; }
};

class DerivePathTest : public ::testing::TestWithParam<DeriveCase> {};

// A dot counts only after the last separator, be it a slash or a backslash. "my.best.game.omb"
// loses its last part alone, while "games.d/adventure" has no extension to replace and gets ".gfx"
// added.
TEST_P(DerivePathTest, ExtensionOfTheFileNameIsReplaced) {
    wchar_t out[GAME_PATH_CHARS];
    ASSERT_TRUE(shell_derive_path(GetParam().game.c_str(), L".gfx", out, GAME_PATH_CHARS));
    EXPECT_EQ(std::wstring(out), GetParam().pictures);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DerivePathTest,
    ::testing::Values(DeriveCase{"Plain", L"\\Storage\\Games\\cave.omb", L"\\Storage\\Games\\cave.gfx"},
                      DeriveCase{"SeveralDots", L"/g/my.best.game.omb", L"/g/my.best.game.gfx"},
                      DeriveCase{"DotInFolderOnly", L"/home/me/games.d/adventure", L"/home/me/games.d/adventure.gfx"},
                      DeriveCase{"NoDotAtAll", L"adventure", L"adventure.gfx"},
                      DeriveCase{"DotInWindowsFolder", L"C:\\v1.0\\tale", L"C:\\v1.0\\tale.gfx"}),
    [](const auto& info) { return std::string(info.param.name); });

using RequestTest = ShellTest;

TEST_F(RequestTest, PathThatFillsTheBufferIsTakenAndLongerOnesAreRefused) {
    // GAME_PATH_CHARS - 5 letters and the 4 of ".omb" make GAME_PATH_CHARS - 1, which leaves
    // exactly one place for the terminator. The picture path fits as well, since ".gfx" is just as
    // long.
    std::wstring longest(GAME_PATH_CHARS - 5, L'p');
    longest += L".omb";
    EXPECT_EQ(shell_request_game(longest.c_str()), 1);
    EXPECT_EQ(std::wstring(shell_game_files().game_path), longest);
    EXPECT_EQ(std::wstring(shell_game_files().picture_path).size(), longest.size());

    // Lowered so that the refused request can be seen to leave it alone.
    shell_signals.new_game_requested = 0;
    std::wstring too_long = L"x" + longest;
    EXPECT_EQ(shell_request_game(too_long.c_str()), 0);
    EXPECT_EQ(shell_signals.new_game_requested, 0);
    EXPECT_EQ(std::wstring(shell_game_files().game_path), longest);
    EXPECT_EQ(shell_request_game(L""), 0);
}

TEST_F(RequestTest, SiblingPathThatDoesNotFitIsLeftEmpty) {
    // With its terminator the name takes GAME_PATH_CHARS - 1 places and is accepted. With no dot
    // to replace, ".gfx" would be added, and the 4 extra characters go past the end; the request
    // still succeeds without the sibling.
    std::wstring without_dot(GAME_PATH_CHARS - 2, L'q');
    EXPECT_EQ(shell_request_game(without_dot.c_str()), 1);
    EXPECT_EQ(std::wstring(shell_game_files().picture_path), L"");
    EXPECT_EQ(std::wstring(shell_game_files().hint_path), L"");
}

TEST_F(RequestTest, LineReadIsWokenOnlyWhenAGameHasRun) {
    shell_request_game(L"a.omb");
    EXPECT_EQ(shell_signals.new_game_requested, 1);
    EXPECT_FALSE(shell_signals.line_ready_event.signalled);
    // Set by hand, as no game thread runs here; it is the only thing that differs between the two
    // requests apart from the name.
    shell_signals.game_running = 1;
    shell_request_game(L"b.omb");
    EXPECT_TRUE(shell_signals.line_ready_event.signalled);
    EXPECT_TRUE(shell_signals.new_game_event.signalled);
}

struct Utf8Case {
    const char* name;
    std::wstring wide;
    std::string utf8;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Each direction starts from the expected text, not from the other's result, so two errors that
// cancel out would still show.
TEST_P(Utf8Test, WideTextAndUtf8GoBothWays) {
    char utf8[64];
    ASSERT_TRUE(shell_wide_to_utf8(GetParam().wide.c_str(), utf8, sizeof utf8));
    EXPECT_EQ(std::string(utf8), GetParam().utf8);
    wchar_t wide[64];
    ASSERT_TRUE(shell_utf8_to_wide(GetParam().utf8.c_str(), wide, 64));
    EXPECT_EQ(std::wstring(wide), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         ::testing::Values(Utf8Case{"Ascii", L"/g/a.omb", "/g/a.omb"},
                                           Utf8Case{"Latin1", L"caf\u00e9", "caf\xC3\xA9"},
                                           Utf8Case{"ThreeBytes", L"\u20ac", "\xE2\x82\xAC"},
                                           Utf8Case{"Astral", L"\U0001F600", "\xF0\x9F\x98\x80"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
    wchar_t wide[16];
    // C3 needs a continuation byte and "(" is not one, so C3 is replaced and the bracket survives.
    // E2 82 is cut short by C0, and each of the last four bytes gets a replacement of its own.
    ASSERT_TRUE(shell_utf8_to_wide("a\xC3(\xE2\x82\xC0\xAF", wide, 16));
    EXPECT_EQ(std::wstring(wide), L"a\uFFFD(\uFFFD\uFFFD\uFFFD\uFFFD");
}

// A file name's bytes come back as they were, whether or not they are UTF-8.
TEST(Utf8, PathBytesComeThroughUnchanged) {
    // The last name is the valid UTF-8 form of the replacement character itself. It has to come
    // back as those three bytes and not be mistaken for the mark of a bad one.
    for (const char* name : {"/g/caf\xC3\xA9.omb", "g\xE9.omb", "a\xC3(\xE2\x82\xC0\xAF\xFF", "\xEF\xBF\xBD"}) {
        wchar_t wide[32];
        ASSERT_TRUE(shell_path_to_wide(name, wide, 32)) << name;
        char back[64];
        ASSERT_TRUE(shell_path_to_utf8(wide, back, sizeof back)) << name;
        EXPECT_EQ(std::string(back), name);
    }
    char back[3];
    // Even if the last character takes a single byte, three bytes and the terminator need 4
    // places, and there are 3.
    EXPECT_FALSE(shell_path_to_utf8(L"ab\xDCE9", back, sizeof back));
}

TEST(Utf8, ResultThatDoesNotFitIsRefused) {
    char utf8[4];
    // Two characters of two bytes each fill all 4 places and leave none for the terminator. The
    // buffer must then hold an empty string, not half of the text.
    EXPECT_FALSE(shell_wide_to_utf8(L"\u00e9\u00e9", utf8, sizeof utf8));
    EXPECT_EQ(utf8[0], 0);
    wchar_t wide[3];
    EXPECT_FALSE(shell_utf8_to_wide("abc", wide, 3));
}

}  // namespace
