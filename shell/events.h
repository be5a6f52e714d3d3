#pragma once
// What a front-end tells the shell about its main window, in the shell's own
// terms: a key pressed or let go, a typed character, a menu command, a new
// size, a paint, the focus. The terminal and the browser call these directly;
// the Windows front-end hands its messages to shell_window_proc, whose table
// rows decode them into these calls (shell/dispatch.h). UI thread only.
#include <cstdint>

// The keys the shell gives a meaning to. A word is a run of characters other
// than spaces. Front-ends map their own keys (and key combinations, such as
// Ctrl+Left) onto these; every other key is SHELL_KEY_OTHER.
enum ShellKey : uint8_t {
    SHELL_KEY_OTHER,  // no meaning of its own: its release lets a held page go
    // The history, on the key's release.
    SHELL_KEY_UP,    // the line entered before the one shown
    SHELL_KEY_DOWN,  // the line entered after it, or an empty line after the newest
    // Looking back, on the press; their release neither types nor lets a held page go.
    SHELL_KEY_PAGE_UP,
    SHELL_KEY_PAGE_DOWN,
    // The editing of the typed line, on the press, as typing is.
    SHELL_KEY_LEFT,
    SHELL_KEY_RIGHT,
    SHELL_KEY_WORD_LEFT,   // to the start of this word or the one before
    SHELL_KEY_WORD_RIGHT,  // to the end of this word or the one after
    SHELL_KEY_HOME,
    SHELL_KEY_END,
    SHELL_KEY_DELETE,         // the character at the caret
    SHELL_KEY_BACKSPACE,      // the character before the caret
    SHELL_KEY_KILL_TO_END,    // from the caret to the end
    SHELL_KEY_KILL_TO_START,  // from the start to the caret
    SHELL_KEY_KILL_WORD,      // from the start of the word before the caret to the caret
};
inline constexpr ShellKey SHELL_KEY_LAST = SHELL_KEY_KILL_WORD;

// The main window exists: its menu and keyboard shortcuts are made.
void shell_create();

// The main window goes: the picture window's position is kept and the loop ends.
void shell_destroy();

// The text area changed its size: the console lays itself out again from the
// front-end's console metrics.
void shell_resize();

// Draws the console (the front-end's paint has begun), then appends to the
// transcript file, when one is kept, what is now finished.
void shell_paint();

// The main window gained or lost the keyboard focus: the caret comes or goes.
void shell_focus(bool gained);

// A key went down or came up (shell/input.cpp). A front-end that sees no key
// releases lets each key go as soon as it is pressed, and lets go of
// SHELL_KEY_OTHER after a character or a command too, so that every key the
// player presses releases a held page, except the one typed before it filled.
void shell_key_pressed(ShellKey key);
void shell_key_released(ShellKey key);

// A character typed (shell/input.cpp): Enter is 13, Backspace 8, Ctrl+A is 1.
// Ctrl+A, B, D, E, F, H, K, U and W edit as their keys do.
void shell_char(char32_t character);

// A menu command or shortcut (CMD_ in shell/commands.h), through command_table.
void shell_command(uint16_t command);

// The help button or key (shell/commands.cpp).
void shell_help();
