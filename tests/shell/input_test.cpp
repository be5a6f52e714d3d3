#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using InputTest = ShellTest;

// The game asks for a line (input_get_char sets input_active and waits at the
// start of a line) without blocking: reads happen only after Enter has set the event.
void await_line() {
    shell_signals.input_active = 1;
    input_line.awaiting_line = true;
}

// Everything the game reads of one entered line, up to and including its end.
std::vector<int> read_line() {
    std::vector<int> read;
    for (;;) {
        int c = input_get_char(1);
        read.push_back(c);
        if (c == 10 || c == 0 || c == 1) return read;
    }
}

std::vector<int> codes(const std::string& text) {
    std::vector<int> out(text.begin(), text.end());
    out.push_back(10);
    return out;
}

std::wstring history_line(int k) { return std::wstring(input_history.lines[k]); }

struct ReadCase {
    const char* name;
    std::wstring typed;
    std::vector<int> read;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class InputReadTest : public InputTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(InputReadTest, GameReadsTheEnteredLine) {
    await_line();
    type(GetParam().typed);
    press_enter();
    EXPECT_EQ(read_line(), GetParam().read);
    EXPECT_EQ(input_line.line_pending, 0);
    EXPECT_EQ(input_line.read_position, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputReadTest,
    ::testing::Values(ReadCase{"Word", L"look", codes("look")},
                      ReadCase{"EmptyLine", L"", {10}},
                      ReadCase{"UndoAlone", L"#undo", {0}},
                      ReadCase{"UndoWithMoreText", L"#undo that", {0}},
                      ReadCase{"UndoInCapitalsIsText", L"#UNDO", codes("#UNDO")},
                      ReadCase{"Latin1ReachesTheGameAsItsByte", L"caf\u00e9", {'c', 'a', 'f', 0xE9, 10}},
                      // Characters whose low byte is a control code, and control codes themselves, are not typed.
                      ReadCase{"ControlCodesAreDropped", L"a\u010d\u0100\tb\u001b", codes("ab")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, EnteredLinesGoToTheHistoryWithTheirCarriageReturn) {
    await_line();
    press_enter();
    read_line();
    type(L"#undo");
    press_enter();
    read_line();
    EXPECT_EQ(history_line(0), L"\r");
    EXPECT_EQ(history_line(1), L"#undo\r");
    EXPECT_EQ(input_history.lines_entered, 2);
}

TEST_F(InputTest, BackspaceRemovesTheLastCharacterOnly) {
    await_line();
    input_on_key(MESSAGE_CHAR, 8);
    EXPECT_EQ(typed_text(), L"");
    type(L"look");
    for (int k = 0; k < 3; ++k) input_on_key(MESSAGE_CHAR, 8);
    EXPECT_EQ(typed_text(), L"l");
    EXPECT_EQ(std::wstring(input_line.input_text), L"l");
}

TEST_F(InputTest, TypingStopsAtTheLineLimit) {
    await_line();
    type(std::wstring(250, L'z'));
    EXPECT_EQ(input_line.input_length, INPUT_LINE_CHARS - 2);
    press_enter();
    std::vector<int> read = read_line();
    EXPECT_EQ(read.size(), static_cast<size_t>(INPUT_LINE_CHARS - 1));
    EXPECT_EQ(read.back(), 10);
}

TEST_F(InputTest, CharactersAreDroppedWhileNoInputIsAwaited) {
    type(L"go");
    press_enter();
    EXPECT_EQ(typed_text(), L"");
    EXPECT_EQ(input_line.line_pending, 0);
    EXPECT_EQ(input_history.lines_entered, 0);
}

TEST_F(InputTest, EnterEchoesTheLineIntoTheNewestRow) {
    print("> ");
    console_flush();
    await_line();
    type(L"open door");
    press_enter();
    EXPECT_EQ(paragraphs().back(), L">open door\r");
    EXPECT_EQ(typed_text(), L"");
}

// Lines entered before the game has taken the one before wait their turn,
// each exactly as typed, and are shown after the prompt when their turn comes.
TEST_F(InputTest, LinesEnteredWhileTheGameIsBusyAreReadInTurn) {
    print("> ");
    console_flush();
    await_line();
    type(L"north");
    press_enter();
    EXPECT_EQ(input_get_char(1), 'n');
    type(L"xy");
    press_enter();
    press_enter();  // an empty line is a line too
    EXPECT_EQ(typed_text(), L"");
    EXPECT_EQ(read_line(), (std::vector<int>{'o', 'r', 't', 'h', 10}));
    // The game answers (typing is still taken while it runs), then prompts again.
    shell_signals.game_running = 1;
    print("Ok.\n> ");
    console_flush();
    type(L"z");
    EXPECT_EQ(read_line(), codes("xy"));
    EXPECT_EQ(paragraphs().back(), L">xy\r");
    EXPECT_EQ(read_line(), (std::vector<int>{10}));
    press_enter();
    EXPECT_EQ(read_line(), codes("z"));
    EXPECT_EQ(input_history.lines_entered, 4);
}

// The game has read its line and not yet answered: a line entered now is
// shown after the next prompt, not on the row of the line before.
TEST_F(InputTest, LineEnteredAsTheGameAnswersIsShownAfterTheNextPrompt) {
    print("> ");
    console_flush();
    await_line();
    type(L"a");
    press_enter();
    read_line();
    type(L"b");
    press_enter();
    print("Ok.\n> ");
    console_flush();
    EXPECT_EQ(read_line(), codes("b"));
    EXPECT_EQ(paragraphs(), (std::vector<std::wstring>{L">a\r", L"Ok.\n", L">b\r"}));
}

TEST_F(InputTest, LineThatFindsTheQueueFullGoesWholeWithItsEnter) {
    await_line();
    press_enter();  // handed over, not yet read
    for (int k = 0; k < QUEUED_LINES; ++k) {
        type(L"q" + std::to_wstring(k));
        press_enter();
    }
    type(L"lost");
    press_enter();
    EXPECT_EQ(typed_text(), L"");
    read_line();
    for (int k = 0; k < QUEUED_LINES; ++k) EXPECT_EQ(read_line(), codes("q" + std::to_string(k)));
    type(L"next");
    press_enter();
    EXPECT_EQ(read_line(), codes("next"));
}

TEST_F(InputTest, LinesTypedAheadGoWithTheGameThatIsLeft) {
    await_line();
    press_enter();
    type(L"ahead");
    press_enter();
    type(L"half");
    read_line();
    shell_signals.new_game_requested = 1;
    shell_event_set(shell_signals.line_ready_event);
    EXPECT_EQ(input_get_char(1), 1);
    shell_signals.new_game_requested = 0;
    EXPECT_EQ(typed_text(), L"half");
    press_enter();
    EXPECT_EQ(read_line(), codes("half"));
}

TEST_F(InputTest, TypingIsKeptWhileTheGameRunsAndDroppedOnceItHasEndedOrIsStopped) {
    shell_signals.game_running = 1;
    type(L"go");
    EXPECT_EQ(typed_text(), L"go");
    input_reset();
    shell_signals.new_game_requested = 1;
    type(L"go");
    EXPECT_EQ(typed_text(), L"");
    shell_signals.new_game_requested = 0;
    shell_signals.game_stopped = GAME_ENDED;
    type(L"go");
    EXPECT_EQ(typed_text(), L"");
}

class HistoryTest : public InputTest {
protected:
    void enter_lines(int count) {
        for (int k = 0; k < count; ++k) {
            await_line();
            type(L"cmd" + std::to_wstring(k));
            press_enter();
            read_line();
        }
    }
    void key(uintptr_t code) { input_on_key(MESSAGE_KEY_UP, code); }
};

TEST_F(HistoryTest, UpWithoutHistoryDoesNothing) {
    key(INPUT_VK_UP);
    EXPECT_EQ(input_history.recall_depth, 0);
    EXPECT_EQ(typed_text(), L"");
}

TEST_F(HistoryTest, UpRecallsNoFurtherThanTenLinesBack) {
    enter_lines(20);
    for (int k = 0; k < 11; ++k) key(INPUT_VK_UP);
    EXPECT_EQ(input_history.recall_depth, 10);
    EXPECT_EQ(typed_text(), L"cmd10");
}

TEST_F(HistoryTest, DownWalksBackAndEmptiesTheLineFromDepthOne) {
    enter_lines(3);
    key(INPUT_VK_UP);
    key(INPUT_VK_UP);
    EXPECT_EQ(typed_text(), L"cmd1");
    key(INPUT_VK_DOWN);
    EXPECT_EQ(typed_text(), L"cmd2");
    key(INPUT_VK_DOWN);
    EXPECT_EQ(typed_text(), L"");
    EXPECT_EQ(input_history.recall_depth, 0);
    key(INPUT_VK_DOWN);
    EXPECT_EQ(typed_text(), L"");
}

TEST_F(HistoryTest, RecalledLineIsEditedAndEntered) {
    enter_lines(2);
    key(INPUT_VK_UP);
    await_line();
    input_on_key(MESSAGE_CHAR, 8);
    type(L"X");
    EXPECT_EQ(input_history.recall_depth, 0);
    EXPECT_EQ(typed_text(), L"cmdX");
    press_enter();
    EXPECT_EQ(read_line(), codes("cmdX"));
}

TEST_F(HistoryTest, RecallWorksWhileNoInputIsAwaited) {
    enter_lines(1);
    shell_signals.input_active = 0;
    key(INPUT_VK_UP);
    EXPECT_EQ(typed_text(), L"cmd0");
}

class HeldPageTest : public InputTest {
protected:
    void fill_page() {
        for (int k = 0; k < 9; ++k) print("line\n");
        ASSERT_EQ(shell_signals.page_full, 1);
    }
};

TEST_F(HeldPageTest, AnyKeyReleasesThePageWithoutBeingTyped) {
    await_line();
    fill_page();
    shell_signals.input_active = 1;
    type(L"q");
    EXPECT_EQ(shell_signals.page_full, 0);
    EXPECT_EQ(shell_signals.lines_since_input, 0);
    EXPECT_EQ(typed_text(), L"");
    type(L"q");
    EXPECT_EQ(typed_text(), L"q");
}

TEST_F(HeldPageTest, ReleaseOfTheKeyTypedBeforeThePageFilledDoesNotCount) {
    await_line();
    press_enter();  // the Enter that set the game printing
    read_line();
    fill_page();
    input_on_key(MESSAGE_KEY_UP, 0x0D);
    EXPECT_EQ(shell_signals.page_full, 1);
    input_on_key(MESSAGE_KEY_UP, INPUT_VK_UP);
    EXPECT_EQ(shell_signals.page_full, 0);
    EXPECT_EQ(typed_text(), L"");  // the release recalled nothing
}

TEST_F(HeldPageTest, LineReadStartsTheCountAgain) {
    for (int k = 0; k < 5; ++k) print("line\n");
    await_line();
    press_enter();
    read_line();
    EXPECT_EQ(shell_signals.lines_since_input, 0);
    for (int k = 0; k < 8; ++k) print("line\n");
    EXPECT_EQ(shell_signals.page_full, 0);
}

}  // namespace
