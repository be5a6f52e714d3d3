/*
 * Drives the shell's line input, editing, history and held pages on a single thread, with the test
 * standing in for both the player and the game. A test marks a line as awaited, types through the
 * shell's character and key calls, presses Enter, and then reads as the game would through
 * input_get_char. The shared input_line, input_history and shell_signals carry the state between
 * these steps, and the tests both set and inspect them. A read has to follow an Enter or a set
 * event, since otherwise it would wait with nobody left to wake it.
 */
#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace {

using InputTest = ShellTest;

// The game asks for a line (input_get_char sets input_active and waits at the
// start of a line) without blocking: reads happen only after Enter has set the event.
void await_line() {
    // Without an awaited line or a running game, typed characters are dropped, so a test has to
    // set this before it types.
    shell_signals.input_active = 1;
    input_line.awaiting_line = true;
}

// Everything the game reads of one entered line, up to and including its end.
std::vector<int> read_line() {
    std::vector<int> read;
    for (;;) {
        int c = input_get_char(1);
        read.push_back(c);
        // 10 ends an ordinary line, 0 is what #undo gives, and 1 is a read stopped by the request
        // for a new game. Going on after one of them would ask for another line and could block.
        // The end code stays in the result so that a test can tell the three apart.
        if (c == 10 || c == 0 || c == 1) return read;
    }
}

// What the game should read for an ordinary line: codes("ab") is {97, 98, 10}. Keep the text to
// ASCII, since a char above 127 can turn negative on its way to int; the Latin-1 case lists its
// codes as numbers instead.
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
    // Makes a failing case show its name instead of a dump of the struct's bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

// ShellTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second testing::Test base.
class InputReadTest : public InputTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(InputReadTest, GameReadsTheEnteredLine) {
    await_line();
    type(GetParam().typed);
    press_enter();
    EXPECT_EQ(read_line(), GetParam().read);
    // Reading the end code uses the line up, whichever code it was, and the next line starts again
    // at position 0.
    EXPECT_EQ(input_line.line_pending, 0);
    EXPECT_EQ(input_line.read_position, 0);
}

// #undo counts in lower case at the start of the line, and the text after it is discarded: "#undo
// that" reads as the single code 0. In the last case U+010D and U+0100 have the low bytes 13 and
// 0, so cutting them to a byte would slip a carriage return and a zero into the line.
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
    // An empty line takes a place in the history too, and #undo is kept as it was typed although
    // the game reads a 0 for it.
    EXPECT_EQ(history_line(0), L"\r");
    EXPECT_EQ(history_line(1), L"#undo\r");
    EXPECT_EQ(input_history.lines_entered, 2);
}

TEST_F(InputTest, BackspaceRemovesTheLastCharacterOnly) {
    await_line();
    // On an empty line Backspace must leave the length at 0 and not step below it.
    shell_char(8);
    EXPECT_EQ(typed_text(), L"");
    type(L"look");
    for (int k = 0; k < 3; ++k) shell_char(8);
    EXPECT_EQ(typed_text(), L"l");
    EXPECT_EQ(std::wstring(input_line.input_text), L"l");
}

TEST_F(InputTest, TypingStopsAtTheLineLimit) {
    await_line();
    type(std::wstring(250, L'z'));
    // The two places left over are enough for the line's end and the terminating zero. The other
    // characters of the 250 are dropped, and the line can still be entered.
    EXPECT_EQ(input_line.input_length, INPUT_LINE_CHARS - 2);
    press_enter();
    std::vector<int> read = read_line();
    EXPECT_EQ(read.size(), static_cast<size_t>(INPUT_LINE_CHARS - 1));
    EXPECT_EQ(read.back(), 10);
}

// A line with its caret marked by '|', as the editing cases write it.
struct MarkedLine {
    std::wstring text;
    int32_t caret;
};

// The bar's index becomes the caret: "lo|k" gives "lok" and 2, the caret standing before the 'k'.
// The text needs a bar; without one, erase throws.
MarkedLine unmark(const std::wstring& marked) {
    const size_t bar = marked.find(L'|');
    std::wstring text = marked;
    text.erase(bar, 1);
    return {text, static_cast<int32_t>(bar)};
}

// The caret has to lie between 0 and the length. Outside that range insert throws, so a stray
// caret fails the case.
std::wstring mark(const std::wstring& text, int32_t caret) {
    std::wstring marked = text;
    marked.insert(static_cast<size_t>(caret), 1, L'|');
    return marked;
}

struct EditCase {
    const char* name;
    ShellKey key;
    std::wstring before;
    std::wstring after;
    friend void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }
};

class InputEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(InputEditTest, MovesTheCaretAndChangesTheLine) {
    const MarkedLine line = unmark(GetParam().before);
    // wstring::copy writes no terminator; the zeroed buffer supplies it.
    wchar_t text[INPUT_LINE_CHARS] = {};
    line.text.copy(text, line.text.size());
    int32_t caret = line.caret;
    // The text and the caret are changed in place, and the new length is returned.
    const int32_t length = input_edit_text(GetParam().key, text, static_cast<int32_t>(line.text.size()), &caret);
    EXPECT_EQ(mark(std::wstring(text, static_cast<size_t>(length)), caret), GetParam().after);
    // The zero has to move with the text: KillToStart on "go |north" returns 5, so text[5] must be
    // 0 although an 'r' stood there before.
    EXPECT_EQ(text[length], 0) << "the line is no longer terminated";
}

// A word move first passes the spaces next to the caret and then one word, so moving right stops
// at the word's end and not at the start of the next. KillWord removes what a word move left would
// pass: "take red |lamp" loses "red ". At either end of the line the keys change nothing.
INSTANTIATE_TEST_SUITE_P(
    Edits, InputEditTest,
    ::testing::Values(EditCase{"Left", SHELL_KEY_LEFT, L"lo|k", L"l|ok"},
                      EditCase{"LeftAtTheStart", SHELL_KEY_LEFT, L"|look", L"|look"},
                      EditCase{"Right", SHELL_KEY_RIGHT, L"l|ook", L"lo|ok"},
                      EditCase{"RightAtTheEnd", SHELL_KEY_RIGHT, L"look|", L"look|"},
                      EditCase{"Home", SHELL_KEY_HOME, L"go no|rth", L"|go north"},
                      EditCase{"End", SHELL_KEY_END, L"go| north", L"go north|"},
                      EditCase{"WordLeftFromInsideAWord", SHELL_KEY_WORD_LEFT, L"take red la|mp", L"take red |lamp"},
                      EditCase{"WordLeftOverSpaces", SHELL_KEY_WORD_LEFT, L"take red  |lamp", L"take |red  lamp"},
                      EditCase{"WordLeftAtTheStart", SHELL_KEY_WORD_LEFT, L"|take", L"|take"},
                      EditCase{"WordRight", SHELL_KEY_WORD_RIGHT, L"ta|ke red lamp", L"take| red lamp"},
                      EditCase{"WordRightOverSpaces", SHELL_KEY_WORD_RIGHT, L"take|  red", L"take  red|"},
                      EditCase{"Delete", SHELL_KEY_DELETE, L"lo|ok", L"lo|k"},
                      EditCase{"DeleteAtTheEnd", SHELL_KEY_DELETE, L"look|", L"look|"},
                      EditCase{"Backspace", SHELL_KEY_BACKSPACE, L"loo|ok", L"lo|ok"},
                      EditCase{"BackspaceAtTheStart", SHELL_KEY_BACKSPACE, L"|look", L"|look"},
                      EditCase{"KillToEnd", SHELL_KEY_KILL_TO_END, L"go |north", L"go |"},
                      EditCase{"KillToStart", SHELL_KEY_KILL_TO_START, L"go |north", L"|north"},
                      EditCase{"KillWord", SHELL_KEY_KILL_WORD, L"take red |lamp", L"take |lamp"},
                      EditCase{"KillWordInsideAWord", SHELL_KEY_KILL_WORD, L"take re|d", L"take |d"},
                      EditCase{"KillWordOnAnEmptyLine", SHELL_KEY_KILL_WORD, L"|", L"|"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, TypingGoesInAtTheCaretAndEnterSendsTheWholeLine) {
    await_line();
    type(L"lok");
    shell_key_pressed(SHELL_KEY_LEFT);
    type(L"o");
    EXPECT_EQ(mark(typed_text(), input_line.input_cursor), L"loo|k");
    // Ctrl+A, then Ctrl+K: the control characters edit as the keys do.
    shell_char(1);
    EXPECT_EQ(input_line.input_cursor, 0);
    shell_key_pressed(SHELL_KEY_END);
    // Enter is pressed with the caret before the last letter, so a line cut off at the caret would
    // arrive as "loo".
    shell_key_pressed(SHELL_KEY_LEFT);
    press_enter();
    EXPECT_EQ(read_line(), codes("look"));
    // The caret goes back with the emptied line; left at 3, it would stand beyond the end of the
    // next one.
    EXPECT_EQ(input_line.input_cursor, 0);
}

TEST_F(InputTest, LineFullAtTheCaretTakesNoMore) {
    await_line();
    type(std::wstring(INPUT_LINE_CHARS - 2, L'z'));
    // At the start of a full line an insertion would push the last character over the limit. It
    // has to be refused, not make room by dropping that character.
    shell_char(1);
    type(L"a");
    EXPECT_EQ(typed_text(), std::wstring(INPUT_LINE_CHARS - 2, L'z'));
    EXPECT_EQ(input_line.input_text[INPUT_LINE_CHARS - 2], 0);
}

TEST_F(InputTest, RecalledLineIsEditedFromItsEnd) {
    await_line();
    type(L"look");
    press_enter();
    read_line();
    await_line();
    // The history keys act when they are released, while the caret keys act when they are pressed.
    shell_key_released(SHELL_KEY_UP);
    // 4 is the length of "look": the carriage return kept in the history does not come back with
    // the line.
    EXPECT_EQ(input_line.input_cursor, 4);
    shell_char(23);  // Ctrl+W
    EXPECT_EQ(typed_text(), L"");
}

// Characters 8 pixels wide: a row of 80 holds 9 and the caret's blank cell after them.
TEST_F(InputTest, LineWiderThanItsRowScrollsToKeepTheCaretInSight) {
    fake.char_width = 8;
    await_line();
    type(L"abcdefghijklmno");  // 15 characters, the caret after them
    // 15 characters and the caret's cell make 16 cells, the row holds 80 / 8 = 10, so the first
    // character shown is number 16 - 10 = 6.
    EXPECT_EQ(input_scroll_to_caret(80), 6);
    // On the last character the caret needs no blank cell after the line.
    shell_key_pressed(SHELL_KEY_LEFT);
    // The caret is now on character 14, so 15 cells are enough and the view starts at 15 - 10 = 5.
    EXPECT_EQ(input_scroll_to_caret(80), 5);
    shell_key_pressed(SHELL_KEY_WORD_LEFT);
    shell_key_pressed(SHELL_KEY_RIGHT);
    // The word move went to 0 and the Right to 1. That is left of the old view, which starts at 5,
    // so the view moves back just as far as the caret.
    EXPECT_EQ(input_scroll_to_caret(80), 1) << "the view went further than the caret needs";
    for (int k = 0; k < 3; ++k) shell_key_pressed(SHELL_KEY_RIGHT);
    // The caret is at 4, inside the cells 1 to 10 in view. The start of the view is remembered
    // from one call to the next.
    EXPECT_EQ(input_scroll_to_caret(80), 1) << "the view moved although the caret stayed in it";
    shell_key_pressed(SHELL_KEY_HOME);
    EXPECT_EQ(input_scroll_to_caret(80), 0);
    shell_key_pressed(SHELL_KEY_END);
    EXPECT_EQ(input_scroll_to_caret(80), 6);
    // Text taken away: the view comes back to fill its row.
    shell_char(21);  // Ctrl+U
    type(L"abc");
    // Three characters and the caret need 4 of the 10 cells, so nothing may stay scrolled out on
    // the left.
    EXPECT_EQ(input_scroll_to_caret(80), 0);
}

TEST_F(InputTest, CharactersAreDroppedWhileNoInputIsAwaited) {
    type(L"go");
    press_enter();
    EXPECT_EQ(typed_text(), L"");
    // Enter is ignored as well: no line is handed over and the history does not grow.
    EXPECT_EQ(input_line.line_pending, 0);
    EXPECT_EQ(input_history.lines_entered, 0);
}

TEST_F(InputTest, EnterEchoesTheLineIntoTheNewestRow) {
    print("> ");
    console_flush();
    await_line();
    type(L"open door");
    press_enter();
    // The prompt's trailing space is gone from the row once the line has been echoed after the
    // '>'.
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
    // One character is taken, so "north" is still being read when the next two lines are entered,
    // and they have to queue.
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
    // An unfinished line has to survive while queued ones are handed over: the 'z' stays typed
    // through the next two reads and is sent by the Enter after them.
    type(L"z");
    EXPECT_EQ(read_line(), codes("xy"));
    EXPECT_EQ(paragraphs().back(), L">xy\r");
    EXPECT_EQ(read_line(), (std::vector<int>{10}));
    press_enter();
    EXPECT_EQ(read_line(), codes("z"));
    // north, xy, the empty line and z: a queued line is counted once, not again when its turn
    // comes.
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
    // The queue comes on top of the line already handed over, so QUEUED_LINES + 1 lines are held
    // before "lost" is typed.
    for (int k = 0; k < QUEUED_LINES; ++k) {
        type(L"q" + std::to_wstring(k));
        press_enter();
    }
    type(L"lost");
    press_enter();
    // If the refused line stayed in the input, the later text would join it as "lostnext".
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
    // The request wins over the queued "ahead": the read gives 1 and none of that line's
    // characters.
    EXPECT_EQ(input_get_char(1), 1);
    shell_signals.new_game_requested = 0;
    EXPECT_EQ(typed_text(), L"half");
    press_enter();
    // The next line read is "half", which shows that "ahead" went with the old game while the
    // unfinished text stayed.
    EXPECT_EQ(read_line(), codes("half"));
}

TEST_F(InputTest, TypingIsKeptWhileTheGameRunsAndDroppedOnceItHasEndedOrIsStopped) {
    shell_signals.game_running = 1;
    type(L"go");
    EXPECT_EQ(typed_text(), L"go");
    // Empties the line, so that the checks below do not find the first "go".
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
    // Enters cmd0, cmd1 and so on, reading each to its end so that none is left waiting in the
    // queue.
    void enter_lines(int count) {
        for (int k = 0; k < count; ++k) {
            await_line();
            type(L"cmd" + std::to_wstring(k));
            press_enter();
            read_line();
        }
    }
    void key(ShellKey released) { shell_key_released(released); }
};

TEST_F(HistoryTest, UpWithoutHistoryDoesNothing) {
    key(SHELL_KEY_UP);
    EXPECT_EQ(input_history.recall_depth, 0);
    EXPECT_EQ(typed_text(), L"");
}

// The lines are cmd0 to cmd19. Depth 1 is cmd19 and depth 10 is cmd10, where the eleventh Up
// stays.
TEST_F(HistoryTest, UpRecallsNoFurtherThanTenLinesBack) {
    enter_lines(20);
    for (int k = 0; k < 11; ++k) key(SHELL_KEY_UP);
    EXPECT_EQ(input_history.recall_depth, 10);
    EXPECT_EQ(typed_text(), L"cmd10");
}

// Two Ups reach depth 2, which is cmd1 of three lines. Down gives depth 1, cmd2, and the next Down
// gives depth 0 with an empty line, where a further Down changes nothing.
TEST_F(HistoryTest, DownWalksBackAndEmptiesTheLineFromDepthOne) {
    enter_lines(3);
    key(SHELL_KEY_UP);
    key(SHELL_KEY_UP);
    EXPECT_EQ(typed_text(), L"cmd1");
    key(SHELL_KEY_DOWN);
    EXPECT_EQ(typed_text(), L"cmd2");
    key(SHELL_KEY_DOWN);
    EXPECT_EQ(typed_text(), L"");
    EXPECT_EQ(input_history.recall_depth, 0);
    key(SHELL_KEY_DOWN);
    EXPECT_EQ(typed_text(), L"");
}

TEST_F(HistoryTest, RecalledLineIsEditedAndEntered) {
    enter_lines(2);
    key(SHELL_KEY_UP);
    await_line();
    shell_char(8);
    type(L"X");
    // Editing ends the recall, so the next Up would start from the newest line again.
    EXPECT_EQ(input_history.recall_depth, 0);
    EXPECT_EQ(typed_text(), L"cmdX");
    press_enter();
    EXPECT_EQ(read_line(), codes("cmdX"));
}

TEST_F(HistoryTest, RecallWorksWhileNoInputIsAwaited) {
    enter_lines(1);
    // Typed characters would be dropped in this state, but recall does not depend on it.
    shell_signals.input_active = 0;
    key(SHELL_KEY_UP);
    EXPECT_EQ(typed_text(), L"cmd0");
}

class HeldPageTest : public InputTest {
protected:
    // The ninth line fills the page; eight do not. A failed ASSERT here leaves this helper but not
    // the test that called it.
    void fill_page() {
        for (int k = 0; k < 9; ++k) print("line\n");
        ASSERT_EQ(shell_signals.page_full, 1);
    }
};

TEST_F(HeldPageTest, AnyKeyReleasesThePageWithoutBeingTyped) {
    await_line();
    fill_page();
    // With input awaited, the 'q' could be typed, so it is the held page alone that swallows it.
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
    // A key pressed before the page filled comes up afterwards; counting its release would let the
    // page go before it was read.
    shell_key_released(SHELL_KEY_OTHER);
    EXPECT_EQ(shell_signals.page_full, 1);
    shell_key_released(SHELL_KEY_UP);
    EXPECT_EQ(shell_signals.page_full, 0);
    EXPECT_EQ(typed_text(), L"");  // the release recalled nothing
}

TEST_F(HeldPageTest, LineReadStartsTheCountAgain) {
    for (int k = 0; k < 5; ++k) print("line\n");
    await_line();
    press_enter();
    read_line();
    EXPECT_EQ(shell_signals.lines_since_input, 0);
    // 5 lines before the read and 8 after it make 13, more than a page, so the page stays free
    // because the read set the count back to 0.
    for (int k = 0; k < 8; ++k) print("line\n");
    EXPECT_EQ(shell_signals.page_full, 0);
}

}  // namespace
