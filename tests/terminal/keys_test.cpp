/*
 * Checks how one key press, given as a number and a flag, turns into the TerminalKey that the main
 * screen acts on. Each row of the table pairs a raw key with a whole expected value made by one of
 * the small builders, and a single test body compares them field by field. The rows share no
 * state, so their order does not matter and a new key needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/commands.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_keys.h"

namespace {

// The builders fill the fields that a kind does not use with fixed neutral values: character 0,
// SHELL_KEY_OTHER, command 0 and no move. Since the test compares these too, a key that leaves a
// stray value in an unused field fails.
TerminalKey plain(TerminalKeyKind kind) { return {kind, 0, SHELL_KEY_OTHER, 0, 0, 0}; }
// Enter and Backspace are characters as well, under one number each: '\r', '\n' and KEY_ENTER must
// all give 13, while 127, 8 and KEY_BACKSPACE must all give 8.
TerminalKey typed(char32_t character) { return {TERMINAL_KEY_CHAR, character, SHELL_KEY_OTHER, 0, 0, 0}; }
TerminalKey shell(ShellKey key) { return {TERMINAL_KEY_SHELL, 0, key, 0, 0, 0}; }
TerminalKey command(uint16_t number) { return {TERMINAL_KEY_COMMAND, 0, SHELL_KEY_OTHER, number, 0, 0}; }
// Negative dx is left and negative dy is up, so Shift+Up is (0, -1).
TerminalKey moved(int8_t dx, int8_t dy) { return {TERMINAL_KEY_PICTURE_MOVE, 0, SHELL_KEY_OTHER, 0, dx, dy}; }

struct KeyCase {
    const char* name;
    // Says which set of numbers value belongs to, as the two overlap: in ncurses KEY_DOWN is 258,
    // which is also the character U+0102. True goes with the KEY_ codes and the two Alt codes,
    // false with characters and control codes.
    bool function_key;
    uint32_t value;
    TerminalKey meaning;
    // GoogleTest finds this by argument lookup and prints the name when a case fails; without it
    // the struct would be shown as raw bytes.
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, MeansWhatTheMainScreenDoes) {
    const KeyCase& c = GetParam();
    const TerminalKey key = terminal_key(c.function_key, c.value);
    EXPECT_EQ(key.kind, c.meaning.kind);
    EXPECT_EQ(key.character, c.meaning.character);
    EXPECT_EQ(key.key, c.meaning.key);
    EXPECT_EQ(key.command, c.meaning.command);
    EXPECT_EQ(key.dx, c.meaning.dx);
    EXPECT_EQ(key.dy, c.meaning.dy);
}

// Ctrl with a letter arrives as the letter's place in the alphabet: Ctrl+O is 15 and Ctrl+X is 24.
// So Tab (9) is also Ctrl+I, and line feed (10) is also Ctrl+J; neither pair can be given two
// meanings here. The lambda at the end makes test names from the case names, which must therefore
// be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        KeyCase{"Letter", false, 'a', typed('a')},
        KeyCase{"Latin1Letter", false, 0xE9, typed(0xE9)},
        KeyCase{"Return", false, '\r', typed(13)},
        KeyCase{"LineFeed", false, '\n', typed(13)},
        KeyCase{"KeypadEnter", true, KEY_ENTER, typed(13)},
        KeyCase{"DeleteAsBackspace", false, 127, typed(8)},
        KeyCase{"CtrlH", false, 8, typed(8)},
        KeyCase{"BackspaceKey", true, KEY_BACKSPACE, typed(8)},
        KeyCase{"Up", true, KEY_UP, shell(SHELL_KEY_UP)},
        KeyCase{"Down", true, KEY_DOWN, shell(SHELL_KEY_DOWN)},
        KeyCase{"CtrlO", false, 15, command(CMD_OPEN)},
        KeyCase{"CtrlX", false, 24, command(CMD_EXIT)},
        KeyCase{"F1", true, static_cast<uint32_t>(KEY_F(1)), plain(TERMINAL_KEY_HELP)},
        KeyCase{"F2", true, static_cast<uint32_t>(KEY_F(2)), plain(TERMINAL_KEY_PICTURE_TOGGLE)},
        KeyCase{"F10", true, static_cast<uint32_t>(KEY_F(10)), plain(TERMINAL_KEY_MENU)},
        KeyCase{"ShiftLeft", true, KEY_SLEFT, moved(-1, 0)},
        KeyCase{"ShiftRight", true, KEY_SRIGHT, moved(1, 0)},
        KeyCase{"ShiftUp", true, KEY_SR, moved(0, -1)},
        KeyCase{"ShiftDown", true, KEY_SF, moved(0, 1)},
        KeyCase{"CtrlL", false, 12, plain(TERMINAL_KEY_REDRAW)},
        KeyCase{"Resize", true, KEY_RESIZE, plain(TERMINAL_KEY_RESIZE)},
        KeyCase{"Mouse", true, KEY_MOUSE, plain(TERMINAL_KEY_MOUSE)},
        // Keys that type nothing still count as a key pressed.
        KeyCase{"Escape", false, 27, plain(TERMINAL_KEY_OTHER)},
        KeyCase{"Tab", false, 9, plain(TERMINAL_KEY_OTHER)},
        KeyCase{"F5", true, static_cast<uint32_t>(KEY_F(5)), plain(TERMINAL_KEY_OTHER)},
        // The editing keys of the typed line.
        KeyCase{"Left", true, KEY_LEFT, shell(SHELL_KEY_LEFT)},
        KeyCase{"Right", true, KEY_RIGHT, shell(SHELL_KEY_RIGHT)},
        KeyCase{"Home", true, KEY_HOME, shell(SHELL_KEY_HOME)},
        KeyCase{"End", true, KEY_END, shell(SHELL_KEY_END)},
        KeyCase{"Delete", true, KEY_DC, shell(SHELL_KEY_DELETE)},
        KeyCase{"AltB", true, TERMINAL_KEY_ALT_B, shell(SHELL_KEY_WORD_LEFT)},
        KeyCase{"AltF", true, TERMINAL_KEY_ALT_F, shell(SHELL_KEY_WORD_RIGHT)},
        KeyCase{"CtrlA", false, 1, shell(SHELL_KEY_HOME)},
        KeyCase{"CtrlE", false, 5, shell(SHELL_KEY_END)},
        KeyCase{"CtrlB", false, 2, shell(SHELL_KEY_LEFT)},
        KeyCase{"CtrlF", false, 6, shell(SHELL_KEY_RIGHT)},
        KeyCase{"CtrlD", false, 4, shell(SHELL_KEY_DELETE)},
        KeyCase{"CtrlK", false, 11, shell(SHELL_KEY_KILL_TO_END)},
        KeyCase{"CtrlU", false, 21, shell(SHELL_KEY_KILL_TO_START)},
        KeyCase{"CtrlW", false, 23, shell(SHELL_KEY_KILL_WORD)},
        KeyCase{"PageUp", true, KEY_PPAGE, shell(SHELL_KEY_PAGE_UP)},
        KeyCase{"ShiftPageUp", true, KEY_SPREVIOUS, shell(SHELL_KEY_PAGE_UP)},
        KeyCase{"PageDown", true, KEY_NPAGE, shell(SHELL_KEY_PAGE_DOWN)},
        KeyCase{"ShiftPageDown", true, KEY_SNEXT, shell(SHELL_KEY_PAGE_DOWN)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
