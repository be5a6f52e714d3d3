/*
 * Paints the console against a fake host that records draw calls, then checks the text, position,
 * style and fill of what was drawn. Tests feed the console through printed text, status
 * characters, echoed commands and typed input, and paint() returns the calls of one fresh
 * painting. Characters are 10 pixels wide and rows 10 high in a window 110 pixels wide with ten
 * rows, so the expected coordinates can be worked out by hand. Unless a test starts a new game,
 * the status bar holds the top row and text begins at y 10.
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

class PaintTest : public ShellTest {
protected:
    // Clears the record first, so the result holds this painting alone; fake.draws keeps the same
    // calls until the next one.
    std::vector<DrawCall> paint() {
        fake_clear_draws();
        console_paint();
        return fake.draws;
    }
    // The newline is what completes a status line, so status("") sends a blank one.
    void status(const std::string& text) {
        for (char c : text + "\n") console_status_char(static_cast<uint8_t>(c));
    }
    // Leaves out the status bar by its style and the input line by its fill, since unmarked input
    // shares the text style.
    std::vector<DrawCall> text_rows(const std::vector<DrawCall>& draws) {
        std::vector<DrawCall> rows;
        for (const DrawCall& d : draws)
            if (d.style == CONSOLE_STYLE_TEXT && !d.filled) rows.push_back(d);
        return rows;
    }
};

// No bar until the game sends a status line that says something, and the
// text takes its row; then the bar stays, blank or not, until another game is
// loaded, and the text starts below it.
TEST_F(PaintTest, StatusBarIsDrawnOnceTheGameHasSentAStatusLine) {
    // Drops the status line the fixture begins with, so the test starts without a bar.
    console_new_game();
    shell_signals.input_active = 1;
    status("   ");
    EXPECT_TRUE(paint().empty());
    EXPECT_FALSE(fake.caret_shown);
    print("a\n");
    // With "a" this makes ten rows, at y 0 to 90, filling the window while there is no bar. A page
    // step is one row less than the text rows: 9 here, 8 once the bar has taken a row.
    for (int k = 1; k < 10; ++k) print(std::to_string(k) + "\n");
    std::vector<DrawCall> rows = text_rows(paint());
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0].text, L"a");
    EXPECT_EQ(rows[0].y, 0);
    EXPECT_EQ(console_page_rows(), 9);
    status("Hall");
    // The blank line after "Hall" must not take the bar away, so nine text rows remain and "a"
    // gives way to "1" at the top.
    status("");
    std::vector<DrawCall> draws = paint();
    ASSERT_GE(draws.size(), 1u);
    EXPECT_EQ(draws[0].style, CONSOLE_STYLE_STATUS);
    EXPECT_TRUE(draws[0].filled);
    EXPECT_EQ(draws[0].fill.right, 110);
    EXPECT_EQ(draws[0].fill.bottom, 10);
    rows = text_rows(draws);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].text, L"1");
    EXPECT_EQ(rows[0].y, 10);
    EXPECT_EQ(console_page_rows(), 8);
    // Fills the bar again so that its absence afterwards is due to console_new_game and not to the
    // blank line.
    status("Hall");
    console_new_game();
    draws = paint();
    EXPECT_TRUE(std::none_of(draws.begin(), draws.end(), [](const DrawCall& d) { return d.style == CONSOLE_STYLE_STATUS; }));
    EXPECT_EQ(text_rows(draws)[0].y, 0);
    wchar_t row[STATUS_LINE_CHARS];
    EXPECT_EQ(console_copy_row(0, row, STATUS_LINE_CHARS), 0);
}

TEST_F(PaintTest, StatusSplitsAtTheTabWithTheScoreRightAligned) {
    status("Hall\t42");
    std::vector<DrawCall> draws = paint();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws[0].text, L"Hall");
    EXPECT_EQ(draws[0].x, TEXT_MARGIN);
    EXPECT_EQ(draws[1].text, L"42");
    // Two characters take 20 pixels, so the score starts 20 pixels and the margin in from the
    // right edge at 110.
    EXPECT_EQ(draws[1].x, 110 - 20 - TEXT_MARGIN);
    EXPECT_FALSE(draws[1].filled);
}

TEST_F(PaintTest, StatusWithoutATabIsDrawnWholeAtTheLeft) {
    status("Hall 42");
    std::vector<DrawCall> draws = paint();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, L"Hall 42");
}

TEST_F(PaintTest, RowsShowTheirTextWithoutTheLastCharacterOldestFirst) {
    print("one\ntwo\n");
    print("\n");  // a row of its newline only draws nothing
    std::vector<DrawCall> rows = text_rows(paint());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, L"one");
    EXPECT_EQ(rows[0].y, 10);
    EXPECT_EQ(rows[1].text, L"two");
    EXPECT_EQ(rows[1].y, 20);
}

TEST_F(PaintTest, FullRingShowsTheNewestNineLines) {
    for (int k = 0; k < 12; ++k) {
        print("L" + std::to_string(k) + "\n");
        // Nine lines fill the page, and the next commit would wait for a key. Printing and key
        // release share this thread, so the hold has to be let go here or the loop would never
        // finish.
        if (shell_signals.page_full != 0) shell_key_released(SHELL_KEY_OTHER);
    }
    std::vector<DrawCall> rows = text_rows(paint());
    ASSERT_EQ(rows.size(), 9u);
    // Twelve lines less the nine text rows leaves L0 to L2 above the view.
    EXPECT_EQ(rows.front().text, L"L3");
    EXPECT_EQ(rows.front().y, 10);
    EXPECT_EQ(rows.back().text, L"L11");
    EXPECT_EQ(rows.back().y, 90);
}

TEST_F(PaintTest, InputFollowsTheNewestRowWithTheCaretAtItsEnd) {
    print("> ");
    console_flush();
    shell_signals.input_active = 1;
    type(L"look");
    std::vector<DrawCall> draws = paint();
    const DrawCall& input = draws.back();
    EXPECT_EQ(input.text, L"look");
    EXPECT_EQ(input.x, TEXT_MARGIN + 10);  // after the drawn ">"
    EXPECT_EQ(input.y, 10);
    ASSERT_TRUE(input.filled);
    EXPECT_EQ(input.fill.left, input.x);
    // The fill runs from the input to the right edge, past the end of the typed text.
    EXPECT_EQ(input.fill.right, 110);
    EXPECT_TRUE(fake.caret_shown);
    // The drawn ">" takes 10 pixels and "look" 40, so the caret stands 50 pixels from the margin.
    EXPECT_EQ(fake.caret_x, TEXT_MARGIN + 10 + 40);
    EXPECT_EQ(fake.caret_y, 10);
}

// A row's last character is not drawn, and here that is the whole prompt, so the input has nothing
// to stand after.
TEST_F(PaintTest, OneCharacterPromptLeavesTheInputAtTheMargin) {
    print(">");
    console_flush();
    shell_signals.input_active = 1;
    type(L"n");
    EXPECT_EQ(paint().back().x, TEXT_MARGIN);
}

TEST_F(PaintTest, CaretHidesWhenTheGamePrintsAndComesBackAfterRefocus) {
    print("> ");
    console_flush();
    shell_signals.input_active = 1;
    paint();
    ASSERT_TRUE(fake.caret_shown);
    console_focus_lost();
    EXPECT_FALSE(fake.caret_exists);
    console_focus_gained();
    EXPECT_TRUE(fake.caret_exists);
    EXPECT_EQ(fake.caret_height, 10);
    // Regaining focus makes a caret of the row's height but leaves it hidden until the next
    // painting places it.
    EXPECT_FALSE(fake.caret_shown);
    paint();
    EXPECT_TRUE(fake.caret_shown);
    // Printing ends the input state, which is why the painting after it hides the caret.
    print("x");
    paint();
    EXPECT_FALSE(fake.caret_shown);
}

// Scrolled back, the rows are older ones and the input and caret wait for the newest.
TEST_F(PaintTest, ScrolledBackViewDrawsNoInput) {
    for (int k = 0; k < 12; ++k) {
        print("L" + std::to_string(k) + "\n");
        if (shell_signals.page_full != 0) shell_key_released(SHELL_KEY_OTHER);
    }
    print("> ");
    console_flush();
    shell_signals.input_active = 1;
    type(L"look");
    paint();
    ASSERT_TRUE(fake.caret_shown);
    // The prompt is the thirteenth row, so the newest view runs from L4 to the prompt; two rows
    // back it runs from L2 to L10.
    console_scroll(2);
    std::vector<DrawCall> rows = text_rows(paint());
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.front().text, L"L2");
    EXPECT_EQ(rows.back().text, L"L10");
    EXPECT_FALSE(fake.caret_shown);
    for (const DrawCall& d : fake.draws) EXPECT_NE(d.text, L"look");
}

// The parts of a draw call that the command tests compare, with equality and printing for the test
// messages. PrintTo narrows each character, which suits the plain ASCII used here.
struct TypedRun {
    std::wstring text;
    int32_t x;
    ConsoleStyle style;
    bool operator==(const TypedRun&) const = default;
    friend void PrintTo(const TypedRun& r, std::ostream* os) {
        *os << std::string(r.text.begin(), r.text.end()) << " at " << r.x << " style " << int(r.style);
    }
};

// Keeps the order of drawing, so a comparison also proves that the typed style is painted after
// the text it covers.
std::vector<TypedRun> runs_on_row(const std::vector<DrawCall>& draws, int32_t y) {
    std::vector<TypedRun> runs;
    for (const DrawCall& d : draws)
        if (d.y == y && d.style != CONSOLE_STYLE_STATUS) runs.push_back({d.text, d.x, d.style});
    return runs;
}

// A command is drawn again in the typed style over its row; a prompt whose one
// character gives its place to the command comes back before it as the mark.
TEST_F(PaintTest, CommandsStandApartAndThePromptIsMarked) {
    console.marks_commands = true;
    print("> ");
    console_flush();
    // The echo replaces the row's last character, so the space goes and the row becomes ">look".
    console_echo_input(L"look\r", 5);
    print("Dark.\n>");
    console_flush();
    // Here the last character is the prompt itself, so the stored row is just "n" and painting has
    // to put the ">" back, moving the command 10 pixels right.
    console_echo_input(L"n\r", 2);
    print(">");
    console_flush();
    shell_signals.input_active = 1;
    type(L"up");
    const std::vector<DrawCall> draws = paint();
    const int32_t m = TEXT_MARGIN;
    EXPECT_EQ(runs_on_row(draws, 10), (std::vector<TypedRun>{{L">look", m, CONSOLE_STYLE_TEXT},
                                                                {L"look", m + 10, CONSOLE_STYLE_TYPED}}));
    EXPECT_EQ(runs_on_row(draws, 20), (std::vector<TypedRun>{{L"Dark.", m, CONSOLE_STYLE_TEXT}}));
    EXPECT_EQ(runs_on_row(draws, 30), (std::vector<TypedRun>{{L">", m, CONSOLE_STYLE_TEXT},
                                                                {L"n", m + 10, CONSOLE_STYLE_TEXT},
                                                                {L"n", m + 10, CONSOLE_STYLE_TYPED}}));
    EXPECT_EQ(runs_on_row(draws, 40), (std::vector<TypedRun>{{L">", m, CONSOLE_STYLE_TEXT},
                                                                {L"up", m + 10, CONSOLE_STYLE_TYPED}}));
    // The mark takes 10 pixels and "up" 20.
    EXPECT_EQ(fake.caret_x, m + 30);

    // A front-end that marks commands itself gets the rows as the game left them.
    console.marks_commands = false;
    // Only the flag has changed: without the mark, both the stored "n" and the input move back to
    // the margin, and the typed style is gone.
    const std::vector<DrawCall> plain = paint();
    EXPECT_EQ(runs_on_row(plain, 30), (std::vector<TypedRun>{{L"n", m, CONSOLE_STYLE_TEXT}}));
    EXPECT_EQ(runs_on_row(plain, 40), (std::vector<TypedRun>{{L"up", m, CONSOLE_STYLE_TEXT}}));
}

}  // namespace
