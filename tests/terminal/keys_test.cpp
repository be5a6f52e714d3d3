#include <gtest/gtest.h>

#include <string>

#include "shell/messages.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_keys.h"

namespace {

struct KeyCase {
    const char* name;
    bool function_key;
    uint32_t value;
    TerminalKeyKind kind;
    uintptr_t code;
    int dx, dy;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, MeansWhatTheMainScreenDoes) {
    const KeyCase& c = GetParam();
    TerminalKey key = terminal_key(c.function_key, c.value);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(key.code, c.code);
    EXPECT_EQ(key.dx, c.dx);
    EXPECT_EQ(key.dy, c.dy);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(
        KeyCase{"Letter", false, 'a', TERMINAL_KEY_CHAR, 'a', 0, 0},
        KeyCase{"Latin1Letter", false, 0xE9, TERMINAL_KEY_CHAR, 0xE9, 0, 0},
        KeyCase{"Return", false, '\r', TERMINAL_KEY_CHAR, 13, 0, 0},
        KeyCase{"LineFeed", false, '\n', TERMINAL_KEY_CHAR, 13, 0, 0},
        KeyCase{"KeypadEnter", true, KEY_ENTER, TERMINAL_KEY_CHAR, 13, 0, 0},
        KeyCase{"DeleteAsBackspace", false, 127, TERMINAL_KEY_CHAR, 8, 0, 0},
        KeyCase{"CtrlH", false, 8, TERMINAL_KEY_CHAR, 8, 0, 0},
        KeyCase{"BackspaceKey", true, KEY_BACKSPACE, TERMINAL_KEY_CHAR, 8, 0, 0},
        KeyCase{"Up", true, KEY_UP, TERMINAL_KEY_HISTORY, INPUT_VK_UP, 0, 0},
        KeyCase{"Down", true, KEY_DOWN, TERMINAL_KEY_HISTORY, INPUT_VK_DOWN, 0, 0},
        KeyCase{"CtrlO", false, 15, TERMINAL_KEY_COMMAND, CMD_OPEN, 0, 0},
        KeyCase{"CtrlX", false, 24, TERMINAL_KEY_COMMAND, CMD_EXIT, 0, 0},
        KeyCase{"F1", true, static_cast<uint32_t>(KEY_F(1)), TERMINAL_KEY_HELP, 0, 0, 0},
        KeyCase{"F2", true, static_cast<uint32_t>(KEY_F(2)), TERMINAL_KEY_PICTURE_TOGGLE, 0, 0, 0},
        KeyCase{"F10", true, static_cast<uint32_t>(KEY_F(10)), TERMINAL_KEY_MENU, 0, 0, 0},
        KeyCase{"ShiftLeft", true, KEY_SLEFT, TERMINAL_KEY_PICTURE_MOVE, 0, -1, 0},
        KeyCase{"ShiftRight", true, KEY_SRIGHT, TERMINAL_KEY_PICTURE_MOVE, 0, 1, 0},
        KeyCase{"ShiftUp", true, KEY_SR, TERMINAL_KEY_PICTURE_MOVE, 0, 0, -1},
        KeyCase{"ShiftDown", true, KEY_SF, TERMINAL_KEY_PICTURE_MOVE, 0, 0, 1},
        KeyCase{"CtrlL", false, 12, TERMINAL_KEY_REDRAW, 0, 0, 0},
        KeyCase{"Resize", true, KEY_RESIZE, TERMINAL_KEY_RESIZE, 0, 0, 0},
        KeyCase{"Mouse", true, KEY_MOUSE, TERMINAL_KEY_MOUSE, 0, 0, 0},
        // Keys that type nothing still count as a key pressed.
        KeyCase{"Escape", false, 27, TERMINAL_KEY_OTHER, 0, 0, 0},
        KeyCase{"Tab", false, 9, TERMINAL_KEY_OTHER, 0, 0, 0},
        KeyCase{"Left", true, KEY_LEFT, TERMINAL_KEY_OTHER, 0, 0, 0},
        KeyCase{"PageUp", true, KEY_PPAGE, TERMINAL_KEY_SCROLL, 0, 0, -1},
        KeyCase{"ShiftPageUp", true, KEY_SPREVIOUS, TERMINAL_KEY_SCROLL, 0, 0, -1},
        KeyCase{"PageDown", true, KEY_NPAGE, TERMINAL_KEY_SCROLL, 0, 0, 1},
        KeyCase{"ShiftPageDown", true, KEY_SNEXT, TERMINAL_KEY_SCROLL, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
