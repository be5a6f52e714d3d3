#pragma once
// The player's line input: editing on the UI thread, a ten-line history, the
// "#undo" request, the release of a held page, and the game thread's reading
// of an entered line one character at a time (host_get_char).
//
// The keys come as shell_key_pressed, shell_key_released and shell_char
// (shell/events.h): the history acts on a key's release, typing and the
// editing keys on the press.
//
// While a game runs, typing is kept even when the game is busy, and a line
// entered before the game has taken the one before waits in a short queue:
// no typed line is merged into another or loses its Enter.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "shell/events.h"

inline constexpr int32_t INPUT_LINE_CHARS = 200;  // typed characters, the carriage return and the terminator
inline constexpr int32_t HISTORY_LINES = 10;
inline constexpr int32_t QUEUED_LINES = 32;  // lines typed ahead of the game (a pasted walk-through)

// What the last key event was, for the release of a held page: the release
// of a key typed before the page filled does not count.
enum InputEventKind : uint8_t { INPUT_EVENT_NONE, INPUT_EVENT_RELEASE, INPUT_EVENT_TYPED };

struct InputLine {
    // The line being typed: UI thread only.
    wchar_t input_text[INPUT_LINE_CHARS] = {};
    int32_t input_length = 0;  // the carriage return not counted
    int32_t input_cursor = 0;  // where typing goes: 0 to input_length
    int32_t view_start = 0;    // the first character shown, when the line is wider than its row
    InputEventKind last_key_message = INPUT_EVENT_NONE;

    // The line handed to the game at Enter. The UI thread writes it only while
    // line_pending is 0; the game thread reads it, then clears it and line_pending.
    wchar_t read_text[INPUT_LINE_CHARS] = {};
    std::atomic<int32_t> line_pending{0};
    int32_t read_position = 0;  // game thread only

    // Lines entered while the game was not waiting for one, oldest first,
    // each as typed with its carriage return. The UI thread adds them and the
    // game thread takes them, both under queue_lock; awaiting_line (also under
    // it) is set while the game waits at the start of a line, the one time a
    // line is handed over at Enter and shown after the prompt at once.
    std::mutex queue_lock;
    bool awaiting_line = false;
    wchar_t queued[QUEUED_LINES][INPUT_LINE_CHARS] = {};
    int32_t queued_first = 0;
    int32_t queued_count = 0;
};

// The last ten lines entered, each with its carriage return: UI thread only.
struct InputHistory {
    wchar_t lines[HISTORY_LINES][INPUT_LINE_CHARS] = {};
    int32_t lines_entered = 0;
    int32_t recall_depth = 0;  // how many lines back the input was recalled; 0 when not recalling
};

extern InputLine input_line;
extern InputHistory input_history;

// host_get_char on the game thread: waits at the start of a line for Enter.
// 1: a new game was requested (the typed text is kept); 0: the line began with
// "#undo"; 10: the end of the line; otherwise the next character.
uint8_t input_get_char(uint8_t flag);

// Applies an editing key to `length` characters of `text` with the caret at
// `*cursor`; returns the new length (the text stays terminated). Keys that
// do not edit change nothing.
int32_t input_edit_text(ShellKey key, wchar_t* text, int32_t length, int32_t* cursor);

// The editing key a typed control character stands for (Ctrl+A is 1); false for the others.
bool input_edit_for_control(char32_t code, ShellKey* key);

// The first character of the typed line to show in `width` pixels so that the
// caret and the character under it are seen (UI thread, at painting); the
// view moves only as far as it must.
int32_t input_scroll_to_caret(int32_t width);

// Lets a held page go, as a key would (UI thread); nothing when none is held.
void input_release_page();

// Everything back to its start-up state (tests).
void input_reset();
