/*
 * Checks how the console turns printed characters into rows, keeps the newest ones in a ring,
 * holds a full page, and rebuilds itself for a new window size. Printed characters collect in a
 * current line until a newline, the width limit, the capacity or a flush commits it, and
 * ring_lines() then shows the result. Once as many lines as text rows have been committed,
 * page_full is set and the next commit waits for a key release. Tests that need another layout
 * change the fake's metrics and then either reset, measure and allocate, in that order, or call
 * console_relayout().
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using ConsoleTest = ShellTest;

struct WrapCase {
    const char* name;
    std::string printed;
    std::vector<std::wstring> rows;
    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes.
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
};

class ConsoleWrapTest : public ConsoleTest, public ::testing::WithParamInterface<WrapCase> {};

// Nine characters make 90 pixels and fit, while a tenth reaches 100. In "the quick brown fox" the
// space after "quick" is the tenth, so the break falls after "the ". A newline commits without
// being measured, so "brown fox\n" stays whole. A word broken inside gets a space added, because
// the last character of a row is not drawn.
TEST_P(ConsoleWrapTest, CommitsTheRowsThatFitTheWidth) {
    print(GetParam().printed);
    EXPECT_EQ(ring_lines(), GetParam().rows);
}

// Each character is 10 pixels and a line may not reach 100.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleWrapTest,
    ::testing::Values(
        WrapCase{"WordAndNewline", "hello\n", {L"hello\n"}},
        WrapCase{"BreaksAfterTheLastSpaceThatFits", "the quick brown fox\n", {L"the ", L"quick ", L"brown fox\n"}},
        WrapCase{"SpaceCrossingTheLimitGoesWithItsWord", "abc defgh xy\n", {L"abc ", L"defgh xy\n"}},
        WrapCase{"WordWiderThanTheWindowIsBrokenInside", "abcdefghijklmno\n", {L"abcdefghi ", L"jklmno\n"}},
        WrapCase{"TooWideCarryIsBrokenAgain", "a bcdefghijklmnop\n", {L"a ", L"bcdefghij ", L"klmnop\n"}},
        WrapCase{"BackspaceErasesThePreviousCharacter", "abd\bc\n", {L"abc\n"}},
        WrapCase{"BackspaceOnAnEmptyLineIsDropped", "\b\bx\n", {L"x\n"}},
        WrapCase{"BackspaceGivesBackItsWidth", "abcdefgh\b\bghi\n", {L"abcdefghi\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsoleTest, LineWithoutWidthIsCommittedAtCapacity) {
    // With zero-width characters the pixel limit is never reached, which leaves the capacity as
    // the only reason to commit.
    fake.char_width = 0;
    const int32_t capacity = console.line_capacity;  // (110 / 10) * 3
    ASSERT_EQ(capacity, 33);
    print(std::string(capacity + 5, 'x'));
    ASSERT_EQ(ring_lines().size(), 1u);
    EXPECT_EQ(ring_lines()[0], std::wstring(capacity, L'x'));
    // Of 38 characters, 33 went into the committed row and the other 5 wait in the current line.
    EXPECT_EQ(console.current_length, 5);
}

TEST_F(ConsoleTest, FlushCommitsAPartLineAndNothingWhenEmpty) {
    print("> ");
    console_flush();
    // The second flush finds an empty line and must not add a row.
    console_flush();
    EXPECT_EQ(ring_lines(), (std::vector<std::wstring>{L"> "}));
    print("ab\b");
    console_flush();
    // The erased character's place holds a space, the row's undrawn last character.
    EXPECT_EQ(ring_lines().back(), L"a ");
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

// With 9 text rows, only the newest 9 lines stay.
TEST_F(ConsoleTest, RingKeepsTheNewestLines) {
    for (int k = 0; k < 12; ++k) {
        print(std::to_string(k) + "\n");
        if (shell_signals.page_full != 0) input_on_key(MESSAGE_KEY_UP, 0);
    }
    std::vector<std::wstring> expected;
    for (int k = 3; k < 12; ++k) expected.push_back(std::to_wstring(k) + L"\n");
    EXPECT_EQ(ring_lines(), expected);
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
    input_on_key(MESSAGE_KEY_UP, 0);
    ASSERT_EQ(shell_signals.page_full, 0);
    // The printing needs its own thread because it will block. With 9 lines already committed and
    // released, 9 more fill the page again at 18, and the tenth must wait.
    std::thread game([] {
        for (int k = 0; k < 10; ++k) print("more\n");
    });
    EXPECT_TRUE(eventually([] { return shell_signals.page_full.load() == 1; }));
    // The pause gives a wrongly released tenth line time to show up before the count is read.
    settle();
    EXPECT_EQ(ring_lines().size(), 9u);
    {
        // The game thread is still alive and may change the console, so the count is read under
        // the lock.
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        EXPECT_EQ(console.committed_count, 18);
    }
    input_on_key(MESSAGE_KEY_UP, 0);
    // The join comes after the release, since the thread cannot finish while its last line is
    // held.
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
    // The space after ">" is the undrawn last character, so the typed text takes its place, and
    // the carriage return becomes the new undrawn end.
    EXPECT_EQ(ring_lines().back(), L">look\r");
}

TEST_F(ConsoleTest, EchoWithoutACommittedLineLeavesTheStoreAlone) {
    console_echo_input(L"look\r", 5);
    EXPECT_EQ(console.committed_count, 0);
    EXPECT_EQ(status_row(), L"");
}

TEST_F(ConsoleTest, EchoLongerThanTheRowIsCutKeepingItsCarriageReturn) {
    print("> ");
    console_flush();
    std::wstring typed(60, L't');
    typed += L'\r';
    console_echo_input(typed.c_str(), static_cast<int32_t>(typed.size()));
    const std::wstring row = ring_lines().back();
    // With a capacity of 33 the row holds ">", 31 of the 60 typed characters and the carriage
    // return.
    EXPECT_EQ(static_cast<int32_t>(row.size()), console.line_capacity);
    EXPECT_EQ(row.front(), L'>');
    EXPECT_EQ(row.back(), L'\r');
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
    // A height of 3 pixels holds no 10-pixel row, so the minimum of two rows applies.
    EXPECT_EQ(console.row_count, 2);
    // Every character crosses the limit, and still each row keeps one.
    print("ab");
    // "a" is too wide already but is kept, since a row may not be empty. Only when "b" arrives is
    // "a" committed, with the added space, and "b" becomes the current line.
    EXPECT_EQ(ring_lines(), (std::vector<std::wstring>{L"a "}));
    input_on_key(MESSAGE_KEY_UP, 0);  // one text row: every line fills the page
    print("\n");
    EXPECT_EQ(ring_lines(), (std::vector<std::wstring>{L"b\n"}));
}

TEST_F(ConsoleTest, RelayoutKeepsTheNewestLinesThatFit) {
    for (int k = 0; k < 6; ++k) print(std::to_string(k) + "\n");
    for (char c : std::string("Hall\n")) console_status_char(static_cast<uint8_t>(c));
    fake.metrics = ConsoleMetrics{0, 110, 50, 10, 10};  // 5 rows: 4 text rows
    ASSERT_TRUE(console_relayout());
    EXPECT_EQ(console.row_count, 5);
    EXPECT_EQ(ring_lines(), (std::vector<std::wstring>{L"2\n", L"3\n", L"4\n", L"5\n"}));
    EXPECT_EQ(status_row(), L"Hall");
    print("6\n");
    EXPECT_EQ(ring_lines().back(), L"6\n");
    EXPECT_EQ(ring_lines().front(), L"3\n");
}

TEST_F(ConsoleTest, RelayoutToMoreRowsLeavesTheLinesItNeverHeldEmpty) {
    for (int k = 0; k < 12; ++k) {
        print(std::to_string(k) + "\n");
        if (shell_signals.page_full != 0) input_on_key(MESSAGE_KEY_UP, 0);
    }
    fake.metrics = ConsoleMetrics{0, 110, 200, 10, 10};  // 19 text rows
    ASSERT_TRUE(console_relayout());
    std::vector<std::wstring> expected(3, L"");
    for (int k = 3; k < 12; ++k) expected.push_back(std::to_wstring(k) + L"\n");
    EXPECT_EQ(ring_lines(), expected);
}

TEST_F(ConsoleTest, RelayoutToNarrowerRowsCutsLinesButKeepsTheirLastCharacter) {
    fake.char_width = 1;
    print(std::string(30, 'w') + "\n");
    fake.metrics = ConsoleMetrics{0, 40, 100, 10, 10};  // capacity (40 / 10) * 3 = 12
    ASSERT_TRUE(console_relayout());
    // The 31 stored characters are cut to 12 by shortening the text, so that the newline stays as
    // the undrawn last character.
    EXPECT_EQ(ring_lines().back(), std::wstring(11, L'w') + L"\n");
}

}  // namespace
