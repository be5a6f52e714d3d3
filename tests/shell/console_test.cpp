#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using ConsoleTest = ShellTest;

int32_t committed_rows() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    return console.committed_count;
}

// Prints text as a game does while the player lets every held page go.
void print_read(const std::string& text) {
    for (char c : text) {
        console_put_char(static_cast<uint8_t>(c));
        if (shell_signals.page_full != 0) shell_key_released(SHELL_KEY_OTHER);
    }
}

struct WrapCase {
    const char* name;
    std::string printed;
    std::vector<std::wstring> rows;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes.
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class ConsoleWrapTest : public ConsoleTest, public ::testing::WithParamInterface<WrapCase> {};

// The rows shown are the stored paragraph wrapped again, and they must be the
// rows that the game thread committed (and counted for the page hold).
TEST_P(ConsoleWrapTest, ShowsTheRowsThatFitTheWidth) {
    print(GetParam().printed);
    EXPECT_EQ(shown_rows(), GetParam().rows);
    EXPECT_EQ(committed_rows(), static_cast<int32_t>(GetParam().rows.size()));
    EXPECT_EQ(paragraphs().size(), 1u);
}

// Each character is 10 pixels and a line may not reach 100.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleWrapTest,
    ::testing::Values(
        WrapCase{"WordAndNewline", "hello\n", {L"hello"}},
        WrapCase{"BreaksAfterTheLastSpaceThatFits", "the quick brown fox\n", {L"the", L"quick", L"brown fox"}},
        WrapCase{"SpaceCrossingTheLimitGoesWithItsWord", "abc defgh xy\n", {L"abc", L"defgh xy"}},
        WrapCase{"WordWiderThanTheWindowIsBrokenInside", "abcdefghijklmno\n", {L"abcdefghi", L"jklmno"}},
        WrapCase{"TooWideCarryIsBrokenAgain", "a bcdefghijklmnop\n", {L"a", L"bcdefghij", L"klmnop"}},
        WrapCase{"BackspaceErasesThePreviousCharacter", "abd\bc\n", {L"abc"}},
        WrapCase{"BackspaceOnAnEmptyLineIsDropped", "\b\bx\n", {L"x"}},
        WrapCase{"BackspaceGivesBackItsWidth", "abcdefgh\b\bghi\n", {L"abcdefghi"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, ParagraphIsKeptWholeWithTheCharacterThatEndedIt) {
    print("the quick brown fox\nabcdefghijklmno\n> ");
    console_flush();
    EXPECT_EQ(paragraphs(), (std::vector<std::wstring>{L"the quick brown fox\n", L"abcdefghijklmno\n", L"> "}));
    EXPECT_EQ(console_paragraphs_closed(), 3);
}

// A paragraph still being printed shows the rows committed so far, the word
// that was split inside included.
TEST_F(ConsoleTest, OpenParagraphShowsItsCommittedRows) {
    print("abcdefghijklmno");
    EXPECT_EQ(shown_rows(), (std::vector<std::wstring>{L"abcdefghi"}));
    EXPECT_EQ(console_paragraphs_closed(), 0);
    print("the end");
    EXPECT_EQ(shown_rows(), (std::vector<std::wstring>{L"abcdefghi", L"jklmnothe"}));
}

TEST_F(ConsoleTest, LineWithoutWidthIsCommittedAtCapacity) {
    fake.char_width = 0;
    const int32_t capacity = console.line_capacity;  // (110 / 10) * 3
    ASSERT_EQ(capacity, 33);
    print(std::string(capacity + 5, 'x'));
    EXPECT_EQ(committed_rows(), 1);
    EXPECT_EQ(paragraphs(), (std::vector<std::wstring>{std::wstring(capacity, L'x')}));
    EXPECT_EQ(console.current_length, 5);
}

TEST_F(ConsoleTest, FlushCommitsAPartLineAndNothingWhenEmpty) {
    print("> ");
    console_flush();
    console_flush();
    EXPECT_EQ(paragraphs(), (std::vector<std::wstring>{L"> "}));
    print("ab\b");
    console_flush();
    // The erased character's place holds a space, the row's undrawn last character.
    EXPECT_EQ(paragraphs().back(), L"a ");
}

TEST_F(ConsoleTest, StatusLineReplacesTheLastOneWhole) {
    for (char c : std::string("West of House\t12\n")) console_status_char(static_cast<uint8_t>(c));
    EXPECT_EQ(status_row(), L"West of House\t12");
    for (char c : std::string("Attic\n")) console_status_char(static_cast<uint8_t>(c));
    // "Attic" is shorter than the line before it, so this also shows that no tail of the old text
    // is left behind.
    EXPECT_EQ(status_row(), L"Attic");
}

TEST_F(ConsoleTest, StatusLineTooLongKeepsItsStart) {
    console_reset();
    fake.metrics.text_width = 400;  // rows wider than a status line
    console_measure();
    ASSERT_EQ(console_allocate(), 1);
    const std::string long_status(100, 's');
    for (char c : long_status + "\n") console_status_char(static_cast<uint8_t>(c));
    // One place is kept free, so the cut comes at STATUS_LINE_CHARS - 1 and the characters after
    // it are dropped until the newline. The next status then starts from the beginning.
    EXPECT_EQ(status_row(), std::wstring(STATUS_LINE_CHARS - 1, L's'));
    for (char c : std::string("next\n")) console_status_char(static_cast<uint8_t>(c));
    EXPECT_EQ(status_row(), L"next");
}

// With 9 text rows, the newest 9 rows are shown and the older are kept.
TEST_F(ConsoleTest, ViewShowsTheNewestRowsAndKeepsTheOlder) {
    for (int k = 0; k < 12; ++k) print_read(std::to_string(k) + "\n");
    std::vector<std::wstring> expected;
    for (int k = 3; k < 12; ++k) expected.push_back(std::to_wstring(k));
    EXPECT_EQ(shown_rows(), expected);
    EXPECT_EQ(paragraphs().size(), 12u);
}

TEST_F(ConsoleTest, PageIsFullAfterAsManyLinesAsTextRows) {
    for (int k = 0; k < 8; ++k) print("line\n");
    EXPECT_EQ(shell_signals.page_full, 0);
    print("line\n");
    EXPECT_EQ(shell_signals.page_full, 1);
}

// A release that arrives after a page filled but before the next commit must
// not let a later page scroll by unseen.
TEST_F(ConsoleTest, EarlyReleaseDoesNotSkipTheNextHold) {
    for (int k = 0; k < 9; ++k) print("line\n");
    shell_key_released(SHELL_KEY_OTHER);
    ASSERT_EQ(shell_signals.page_full, 0);
    std::thread game([] {
        for (int k = 0; k < 10; ++k) print("more\n");
    });
    EXPECT_TRUE(eventually([] { return shell_signals.page_full.load() == 1; }));
    settle();
    EXPECT_EQ(shown_rows().size(), 9u);
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        EXPECT_EQ(console.committed_count, 18);
    }
    shell_key_released(SHELL_KEY_OTHER);
    game.join();
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    EXPECT_EQ(console.committed_count, 19);
}

TEST_F(ConsoleTest, CommitAsksForARepaint) {
    int before = fake.repaints;
    print("x\n");
    EXPECT_GT(fake.repaints, before);
}

TEST_F(ConsoleTest, PrintingEndsTheInputState) {
    shell_signals.input_active = 1;
    print("x");
    EXPECT_EQ(shell_signals.input_active, 0);
}

TEST_F(ConsoleTest, EchoOfTypedLineReplacesTheRowsLastCharacter) {
    print("> ");
    console_flush();
    console_echo_input(L"look\r", 5);
    EXPECT_EQ(paragraphs().back(), L">look\r");
    EXPECT_EQ(shown_rows(), (std::vector<std::wstring>{L">look"}));
}

TEST_F(ConsoleTest, EchoWithoutACommittedLineLeavesTheStoreAlone) {
    console_echo_input(L"look\r", 5);
    EXPECT_TRUE(paragraphs().empty());
    EXPECT_EQ(status_row(), L"Hall");
}

// A typed line longer than the row is wrapped with the paragraph it ends.
TEST_F(ConsoleTest, EchoLongerThanTheRowWrapsWhole) {
    print("> ");
    console_flush();
    const std::wstring typed(60, L't');
    console_echo_input((typed + L'\r').c_str(), static_cast<int32_t>(typed.size() + 1));
    std::wstring drawn;
    for (const std::wstring& row : shown_rows()) {
        EXPECT_LE(row.size(), 9u);
        drawn += row;
    }
    EXPECT_EQ(drawn, L">" + typed);
}

TEST_F(ConsoleTest, MetricsThatCannotBeReadLeaveNothingToAllocate) {
    console_reset();
    fake.metrics_readable = false;
    console_measure();
    EXPECT_EQ(console_allocate(), 0);
}

TEST_F(ConsoleTest, TinyWindowStillHasAStatusRowAndATextRow) {
    console_reset();
    fake.metrics = ConsoleMetrics{0, 15, 3, 10, 10};
    console_measure();
    ASSERT_EQ(console_allocate(), 1);
    send_status("Hall");
    EXPECT_EQ(console.row_count, 2);
    // Every character crosses the limit, and still each row keeps one.
    print("ab");
    EXPECT_EQ(shown_rows(), (std::vector<std::wstring>{L"a"}));
    shell_key_released(SHELL_KEY_OTHER);  // one text row: every line fills the page
    print("\n");
    EXPECT_EQ(shown_rows(), (std::vector<std::wstring>{L"b"}));
}

// The paragraphs stay as printed; only the rows they make change with the width.
TEST_F(ConsoleTest, RelayoutWrapsEverythingAgainAtTheNewWidth) {
    print_read("the quick brown fox\n");
    for (char c : std::string("Hall\n")) console_status_char(static_cast<uint8_t>(c));
    struct Width {
        int32_t pixels;
        std::vector<std::wstring> rows;
    };
    const Width widths[] = {
        {160, {L"the quick", L"brown fox"}},
        {80, {L"the", L"quick", L"brown", L"fox"}},
        {110, {L"the", L"quick", L"brown fox"}},
    };
    for (const Width& w : widths) {
        fake.metrics.text_width = w.pixels;
        ASSERT_TRUE(console_relayout());
        EXPECT_EQ(shown_rows(), w.rows) << w.pixels;
    }
    EXPECT_EQ(paragraphs(), (std::vector<std::wstring>{L"the quick brown fox\n"}));
    EXPECT_EQ(status_row(), L"Hall");
}

TEST_F(ConsoleTest, RelayoutToFewerRowsShowsTheNewest) {
    for (int k = 0; k < 6; ++k) print(std::to_string(k) + "\n");
    fake.metrics = ConsoleMetrics{0, 110, 50, 10, 10};  // 5 rows: 4 text rows
    ASSERT_TRUE(console_relayout());
    EXPECT_EQ(console.row_count, 5);
    EXPECT_EQ(shown_rows(), (std::vector<std::wstring>{L"2", L"3", L"4", L"5"}));
}

TEST_F(ConsoleTest, FailedRelayoutKeepsTheLayout) {
    fake.metrics_readable = false;
    EXPECT_FALSE(console_relayout());
    EXPECT_EQ(console.text_width, 110);
}

// The ring keeps the newest paragraphs within its fixed sizes, whichever
// limit is reached first: the number of paragraphs or their characters.
TEST_F(ConsoleTest, StoreDropsTheOldestParagraphsWhenFull) {
    struct Fill {
        const char* name;
        int32_t width;       // wide enough that each paragraph is one row
        int32_t paragraph;   // characters, its newline included
        int64_t count;
    };
    const int64_t long_count = CONSOLE_TEXT_CHARS / 1000 + 10;
    const Fill fills[] = {
        {"ManyShortParagraphs", 110, 4, CONSOLE_PARAGRAPHS + 100},
        {"FewLongParagraphs", 11000, 1000, long_count},
    };
    for (const Fill& f : fills) {
        console_reset();
        shell_reset_signals();
        fake.metrics.text_width = f.width;
        console_measure();
        ASSERT_EQ(console_allocate(), 1);
        for (int64_t n = 0; n < f.count; ++n) {
            const std::string number = std::to_string(n % 1000);
            const std::string text = number + std::string(static_cast<size_t>(f.paragraph) - 1 - number.size(), '.') + "\n";
            for (char c : text) console_put_char(static_cast<uint8_t>(c));
            shell_signals.page_full = 0;  // the player keeps up
        }
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        const int64_t kept = console.paragraph_count - console.oldest_paragraph;
        const int64_t kept_chars = console.text_end - console_paragraph(console.oldest_paragraph).start;
        EXPECT_LE(kept, CONSOLE_PARAGRAPHS) << f.name;
        EXPECT_LE(kept_chars, CONSOLE_TEXT_CHARS) << f.name;
        EXPECT_LT(kept, f.count) << f.name;  // some went
        // What is kept is the newest, whole.
        EXPECT_EQ(kept_chars, kept * f.paragraph) << f.name;
        EXPECT_EQ(console_paragraph(console.paragraph_count - 1).length, f.paragraph) << f.name;
    }
}

// Ten thousand paragraphs of a common length all stay.
TEST_F(ConsoleTest, StoreKeepsTenThousandParagraphs) {
    fake.metrics.text_width = 2000;
    ASSERT_TRUE(console_relayout());
    for (int n = 0; n < 10000; ++n) {
        for (char c : std::string(150, 'w') + "\n") console_put_char(static_cast<uint8_t>(c));
        shell_signals.page_full = 0;
    }
    EXPECT_EQ(paragraphs().size(), 10000u);
}

// The hold counts rows as shown: a paragraph that wraps fills the page with its rows.
TEST_F(ConsoleTest, PageHoldCountsWrappedRows) {
    std::string words;
    for (int k = 0; k < 10; ++k) words += "abcd ";
    print(words);  // a word goes to its row when the space after the next one comes: nine rows
    EXPECT_EQ(shown_rows().size(), 9u);
    EXPECT_EQ(shell_signals.page_full, 1);
    EXPECT_EQ(console_paragraphs_closed(), 0);
}

// After a change of width the rows not yet seen are counted again as they are now shown.
TEST_F(ConsoleTest, RelayoutCountsTheUnseenRowsAgain) {
    print_read("seen\n");
    console_mark_seen();
    print("the quick brown fox\n");  // three rows at 110 pixels
    ASSERT_EQ(shell_signals.lines_since_input, 3);
    fake.metrics.text_width = 80;  // four rows
    ASSERT_TRUE(console_relayout());
    EXPECT_EQ(shell_signals.lines_since_input, 4);
    fake.metrics.text_width = 400;  // one row
    ASSERT_TRUE(console_relayout());
    EXPECT_EQ(shell_signals.lines_since_input, 1);
}

class ScrollTest : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        for (int k = 0; k < 30; ++k) print_read("L" + std::to_string(k) + "\n");
    }
    std::wstring top() { return shown_rows().front(); }
    std::wstring bottom() { return shown_rows().back(); }
};

TEST_F(ScrollTest, PageBackShowsOlderRowsAndStopsAtTheOldest) {
    ASSERT_EQ(console_page_rows(), 8);
    console_scroll(console_page_rows());
    EXPECT_EQ(top(), L"L13");
    EXPECT_EQ(bottom(), L"L21");
    console_scroll(1000);
    EXPECT_EQ(top(), L"L0");
    EXPECT_EQ(console_scrolled_rows(), 21);
    console_scroll(-5);
    EXPECT_EQ(top(), L"L5");
    console_scroll(-1000);
    EXPECT_EQ(bottom(), L"L29");
    EXPECT_EQ(console_scrolled_rows(), 0);
}

// What a scroll bar shows: all the rows kept, the page shown, where it stands;
// at another width the same text takes other rows.
TEST_F(ScrollTest, ExtentFollowsTheViewAndTheWidth) {
    ScrollExtent extent = console_scroll_extent();
    EXPECT_EQ(extent.total_rows, 30);
    EXPECT_EQ(extent.shown_rows, 9);
    EXPECT_EQ(extent.first_shown, 21);
    console_scroll(5);
    EXPECT_EQ(console_scroll_extent().first_shown, 16);
    console_scroll(1000);
    EXPECT_EQ(console_scroll_extent().first_shown, 0);
    console_scroll_to_newest();
    print("one two three four five six\n");  // four rows at 110 pixels, six at 80
    EXPECT_EQ(console_scroll_extent().total_rows, 34);
    fake.metrics.text_width = 80;
    ASSERT_TRUE(console_relayout());
    extent = console_scroll_extent();
    EXPECT_EQ(extent.total_rows, 36);
    EXPECT_EQ(extent.first_shown, 27);
}

TEST_F(ScrollTest, NewOutputAndKeysReturnToTheNewest) {
    console_scroll(10);
    print("next\n");
    EXPECT_EQ(console_scrolled_rows(), 0);
    EXPECT_EQ(bottom(), L"next");
    console_scroll(10);
    shell_key_released(SHELL_KEY_UP);
    EXPECT_EQ(console_scrolled_rows(), 0);
}

// The page keys look back a page at a time, and do not let a held page go;
// the key after them still does.
TEST_F(ScrollTest, ScrollKeysLeaveAHeldPageHeld) {
    console_mark_seen();
    for (int k = 0; k < 9; ++k) print("held\n");
    ASSERT_EQ(shell_signals.page_full, 1);
    auto press_and_release = [](ShellKey key) {
        shell_key_pressed(key);
        shell_key_released(key);
    };
    press_and_release(SHELL_KEY_PAGE_UP);
    press_and_release(SHELL_KEY_PAGE_UP);
    EXPECT_EQ(console_scrolled_rows(), 2 * console_page_rows());
    press_and_release(SHELL_KEY_PAGE_DOWN);
    EXPECT_EQ(console_scrolled_rows(), console_page_rows());
    EXPECT_EQ(shell_signals.page_full, 1);
    shell_key_released(SHELL_KEY_OTHER);
    EXPECT_EQ(shell_signals.page_full, 0);
    EXPECT_EQ(console_scrolled_rows(), 0);
}

}  // namespace
