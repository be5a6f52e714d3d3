#pragma once
// What a key read from the terminal means on the main screen. Typing and the
// history keys become the shell's key messages; the accelerators its menu
// commands; the rest are the terminal player's own.
#include <cstdint>

enum TerminalKeyKind : uint8_t {
    TERMINAL_KEY_CHAR,            // a typed character: code (Enter 13, Backspace 8)
    TERMINAL_KEY_HISTORY,         // Up or Down: code is INPUT_VK_UP or INPUT_VK_DOWN
    TERMINAL_KEY_COMMAND,         // an accelerator: code is the menu command
    TERMINAL_KEY_HELP,            // F1
    TERMINAL_KEY_MENU,            // F10
    TERMINAL_KEY_PICTURE_TOGGLE,  // F2: hides the picture, or shows it again
    TERMINAL_KEY_PICTURE_MOVE,    // Shift+arrow: moves the picture by (dx, dy) cells
    TERMINAL_KEY_REDRAW,          // Ctrl+L
    TERMINAL_KEY_RESIZE,          // the terminal changed its size
    TERMINAL_KEY_MOUSE,           // a mouse event is waiting
    TERMINAL_KEY_SCROLL,          // PageUp, PageDown (Shift or not): dy is -1 back, 1 towards the newest
    TERMINAL_KEY_OTHER,           // any other key; like every key, it releases a held page
};

struct TerminalKey {
    TerminalKeyKind kind;
    uintptr_t code;
    int8_t dx, dy;
};

// `function_key`: get_wch returned KEY_CODE_YES and `value` is a KEY_ code;
// otherwise `value` is a character.
TerminalKey terminal_key(bool function_key, uint32_t value);

// Escape sequences of modified arrow keys that not every terminal description
// names, taught to curses as the shifted arrows (Shift, Alt and Ctrl alike),
// and of Shift+PageUp and Shift+PageDown.
struct TerminalKeySequence {
    const char* sequence;
    int key;
};
extern const TerminalKeySequence TERMINAL_EXTRA_KEYS[14];
