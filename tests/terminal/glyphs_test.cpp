/*
 * Checks which text the terminal shows for a character, and how many columns that text takes. The
 * table runs single characters through terminal_glyph, with and without the restriction to ASCII.
 * The last test adds up whole strings with terminal_cells, where a replacement can be wider than
 * the character it stands for.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/platform/terminal/terminal_glyphs.h"

namespace {

struct GlyphCase {
    const char* name;
    wchar_t character;
    bool ascii;
    const wchar_t* shown;
    friend void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.name; }
};

class GlyphTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTest, ShowsTheCharacterAsExpected) {
    const GlyphCase& c = GetParam();
    TerminalGlyph glyph = terminal_glyph(c.character, c.ascii);
    EXPECT_EQ(std::wstring(glyph.text), std::wstring(c.shown));
    // Every expected text here uses one column per character, so its length is also the width.
    EXPECT_EQ(glyph.cells, static_cast<int32_t>(std::wstring(c.shown).size()));
}

// The same character can differ by mode: E9 stays itself normally and loses its accent in ASCII.
// Control characters become a question mark, except the tab, which becomes a blank.
INSTANTIATE_TEST_SUITE_P(
    Characters, GlyphTest,
    ::testing::Values(GlyphCase{"Letter", L'a', false, L"a"}, GlyphCase{"LetterInAscii", L'a', true, L"a"},
                      GlyphCase{"TabIsABlank", L'\t', false, L" "},
                      // Controls would move the cursor: they never reach the terminal.
                      GlyphCase{"Escape", 27, false, L"?"}, GlyphCase{"Newline", 10, false, L"?"},
                      GlyphCase{"Delete", 127, false, L"?"}, GlyphCase{"C1Control", 0x9B, false, L"?"},
                      GlyphCase{"SoftHyphen", 0xAD, false, L"-"},
                      GlyphCase{"Latin1AsItself", 0xE9, false, L"\u00e9"},
                      GlyphCase{"AccentDropped", 0xE9, true, L"e"}, GlyphCase{"SharpS", 0xDF, true, L"ss"},
                      GlyphCase{"Copyright", 0xA9, true, L"(c)"}, GlyphCase{"Half", 0xBD, true, L"1/2"},
                      GlyphCase{"LastLatin1", 0xFF, true, L"y"}, GlyphCase{"NoBreakSpace", 0xA0, true, L" "},
                      GlyphCase{"BeyondLatin1InAscii", 0x20AC, true, L"?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphCellsTest, CountsTheColumnsOfTheReplacements) {
    const wchar_t text[] = L"Stra\u00dfe \u00bd";
    EXPECT_EQ(terminal_cells(text, 8, false), 8);
    // Eight characters go in. The sharp s adds one column and the half adds two, giving 8 + 1 + 2
    // = 11.
    EXPECT_EQ(terminal_cells(text, 8, true), 11);  // "Strasse 1/2"
    EXPECT_EQ(terminal_cells(text, 0, true), 0);
}

}  // namespace
