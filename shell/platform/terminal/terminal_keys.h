#pragma once
// What a key read from the terminal means on the main screen. Typing and the
// keys the shell knows go to the shell's entry points (shell/events.h); the
// accelerators become its menu commands; the rest are the terminal player's own.
#include <cstdint>

#include "shell/events.h"
#include "shell/platform/terminal/terminal_curses.h"

enum TerminalKeyKind : uint8_t {
    TERMINAL_KEY_CHAR,            // a typed character: character (Enter 13, Backspace 8)
    TERMINAL_KEY_SHELL,           // a key the shell knows (history, editing, scrolling): key
    TERMINAL_KEY_COMMAND,         // an accelerator: command
    TERMINAL_KEY_HELP,            // F1
    TERMINAL_KEY_MENU,            // F10
    TERMINAL_KEY_PICTURE_TOGGLE,  // F2: hides the picture, or shows it again
    TERMINAL_KEY_PICTURE_MOVE,    // Shift+arrow: moves the picture by (dx, dy) cells
    TERMINAL_KEY_REDRAW,          // Ctrl+L
    TERMINAL_KEY_RESIZE,          // the terminal changed its size
    TERMINAL_KEY_MOUSE,           // a mouse event is waiting
    TERMINAL_KEY_OTHER,           // any other key; like every key, it releases a held page
};

struct TerminalKey {
    TerminalKeyKind kind;
    char32_t character;  // TERMINAL_KEY_CHAR
    ShellKey key;        // TERMINAL_KEY_SHELL
    uint16_t command;    // TERMINAL_KEY_COMMAND: a CMD_ number
    int8_t dx, dy;       // TERMINAL_KEY_PICTURE_MOVE: cells
};

// `function_key`: get_wch returned KEY_CODE_YES and `value` is a KEY_ code;
// otherwise `value` is a character.
TerminalKey terminal_key(bool function_key, uint32_t value);

// Escape sequences of modified arrow keys that not every terminal description
// names, taught to curses as the shifted arrows (Shift, Alt and Ctrl alike),
// and of Shift+PageUp and Shift+PageDown; and Alt+B, Alt+F.
struct TerminalKeySequence {
    const char* sequence;
    int key;
};
extern const TerminalKeySequence TERMINAL_EXTRA_KEYS[16];

// Alt+B and Alt+F (Escape, then the letter), taught to curses as keys of their own.
inline constexpr int TERMINAL_KEY_ALT_B = KEY_MAX + 1;
inline constexpr int TERMINAL_KEY_ALT_F = KEY_MAX + 2;
