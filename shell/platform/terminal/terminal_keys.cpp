/*
 * Translates one key, as get_wch delivered it, into a TerminalKey, keeping no state between calls.
 * terminal_key first parts function keys from characters, because the same value means different
 * things in each, and every path ends in one of the small builders. The table of escape sequences
 * serves the same switch: once curses has been taught them, those keys arrive as codes that it
 * handles.
 */
#include "shell/platform/terminal/terminal_keys.h"

#include "shell/commands.h"
#include "shell/input.h"
#include "shell/platform/terminal/terminal_curses.h"

namespace {

constexpr uint32_t CTRL_L = 12;
constexpr uint32_t CTRL_O = 15;
constexpr uint32_t CTRL_T = 20;
constexpr uint32_t CTRL_X = 24;
// Sent by the Backspace key on many terminals, where others send 8; both become 8. The Delete key
// is another matter and comes as KEY_DC.
constexpr uint32_t DELETE = 127;

// These builders fill TerminalKey by position, so a field added or moved there must be followed in
// all of them. Fields that the kind does not use get zero or SHELL_KEY_OTHER.
TerminalKey plain(TerminalKeyKind kind) { return {kind, 0, SHELL_KEY_OTHER, 0, 0, 0}; }
TerminalKey typed(char32_t character) { return {TERMINAL_KEY_CHAR, character, SHELL_KEY_OTHER, 0, 0, 0}; }
TerminalKey shell(ShellKey key) { return {TERMINAL_KEY_SHELL, 0, key, 0, 0, 0}; }
TerminalKey command(uint16_t number) { return {TERMINAL_KEY_COMMAND, 0, SHELL_KEY_OTHER, number, 0, 0}; }
TerminalKey picture_move(int8_t dx, int8_t dy) { return {TERMINAL_KEY_PICTURE_MOVE, 0, SHELL_KEY_OTHER, 0, dx, dy}; }

}  // namespace

// The digit after the semicolon is the modifier (2 Shift, 3 Alt, 5 Ctrl) and the letter the arrow:
// A up, B down, C right, D left. So Ctrl+Right comes as KEY_SRIGHT and moves the picture by (1,
// 0). The size is repeated in the header, so a new row changes both.
const TerminalKeySequence TERMINAL_EXTRA_KEYS[16] = {
    {"\033[1;2A", KEY_SR},    {"\033[1;2B", KEY_SF},    {"\033[1;2C", KEY_SRIGHT}, {"\033[1;2D", KEY_SLEFT},
    {"\033[1;3A", KEY_SR},    {"\033[1;3B", KEY_SF},    {"\033[1;3C", KEY_SRIGHT}, {"\033[1;3D", KEY_SLEFT},
    {"\033[1;5A", KEY_SR},    {"\033[1;5B", KEY_SF},    {"\033[1;5C", KEY_SRIGHT}, {"\033[1;5D", KEY_SLEFT},
    {"\033[5;2~", KEY_SPREVIOUS}, {"\033[6;2~", KEY_SNEXT},
    {"\033b", TERMINAL_KEY_ALT_B}, {"\033f", TERMINAL_KEY_ALT_F},
};

TerminalKey terminal_key(bool function_key, uint32_t value) {
    if (function_key) {
        switch (value) {
            case KEY_UP: return shell(SHELL_KEY_UP);
            case KEY_DOWN: return shell(SHELL_KEY_DOWN);
            case KEY_LEFT: return shell(SHELL_KEY_LEFT);
            case KEY_RIGHT: return shell(SHELL_KEY_RIGHT);
            case KEY_HOME: return shell(SHELL_KEY_HOME);
            case KEY_END: return shell(SHELL_KEY_END);
            case KEY_DC: return shell(SHELL_KEY_DELETE);
            case TERMINAL_KEY_ALT_B: return shell(SHELL_KEY_WORD_LEFT);
            case TERMINAL_KEY_ALT_F: return shell(SHELL_KEY_WORD_RIGHT);
            case KEY_BACKSPACE: return typed(8);
            case KEY_ENTER: return typed(13);
            case KEY_F(1): return plain(TERMINAL_KEY_HELP);
            case KEY_F(2): return plain(TERMINAL_KEY_PICTURE_TOGGLE);
            case KEY_F(10): return plain(TERMINAL_KEY_MENU);
            case KEY_SLEFT: return picture_move(-1, 0);
            case KEY_SRIGHT: return picture_move(1, 0);
            case KEY_SR: return picture_move(0, -1);
            case KEY_SF: return picture_move(0, 1);
            case KEY_RESIZE: return plain(TERMINAL_KEY_RESIZE);
            case KEY_MOUSE: return plain(TERMINAL_KEY_MOUSE);
            case KEY_PPAGE:
            case KEY_SPREVIOUS: return shell(SHELL_KEY_PAGE_UP);
            case KEY_NPAGE:
            case KEY_SNEXT: return shell(SHELL_KEY_PAGE_DOWN);
            default: return plain(TERMINAL_KEY_OTHER);
        }
    }
    // The control characters named here are taken before the shell's editing keys are asked, so
    // input_edit_for_control gets none of them.
    switch (value) {
        case '\r':
        case '\n': return typed(13);
        case '\b':
        case DELETE: return typed(8);
        case CTRL_O: return command(CMD_OPEN);
        case CTRL_T: return command(CMD_SAVE_TRANSCRIPT);
        case CTRL_X: return command(CMD_EXIT);
        case CTRL_L: return plain(TERMINAL_KEY_REDRAW);
        default: break;
    }
    // Ctrl+A, E, B, F, D, K, U and W edit the line; other control keys (Esc, Tab) type nothing.
    ShellKey control_edit;
    // control_edit has no value until the call succeeds, so it is read only behind that test.
    if (value < 32 && input_edit_for_control(value, &control_edit)) return shell(control_edit);
    if (value < 32) return plain(TERMINAL_KEY_OTHER);
    return typed(value);
}
