// The editing of the typed line, apart from the line's state so that every
// front-end and the tests share it without a platform.
#include <algorithm>

#include "shell/input.h"

namespace {

constexpr wchar_t KEY_BACKSPACE = 8;

bool is_space(wchar_t c) { return c == L' '; }

// Spaces just before the caret are skipped first, then the word itself, so the result is the start
// of a word or 0. In "go north", 8 gives 3, and 3 gives 0.
int32_t word_left(const wchar_t* text, int32_t at) {
    while (at > 0 && is_space(text[at - 1])) --at;
    while (at > 0 && !is_space(text[at - 1])) --at;
    return at;
}

// Stops at the end of a word, not at the start of the next: in "go north", 0 gives 2 and 2 gives
// 8.
int32_t word_right(const wchar_t* text, int32_t length, int32_t at) {
    while (at < length && is_space(text[at])) ++at;
    while (at < length && !is_space(text[at])) ++at;
    return at;
}

// Takes out the characters from `from` up to `to`; returns the new length.
int32_t cut(wchar_t* text, int32_t length, int32_t from, int32_t to) {
    std::copy(text + to, text + length, text + from);
    // Clearing the vacated places also terminates the shorter text: cutting 1 to 3 from "lamp"
    // leaves "lp" and two zeros. With nothing cut, the terminator already there is relied on.
    std::fill(text + length - (to - from), text + length, 0);
    return length - (to - from);
}

}  // namespace

int32_t input_edit_text(ShellKey key, wchar_t* text, int32_t length, int32_t* cursor) {
    // The cases below index the text with `at`, so a caret outside the line acts from the nearer
    // end.
    const int32_t at = std::clamp(*cursor, 0, length);
    int32_t to = at;
    switch (key) {
        case SHELL_KEY_LEFT: to = std::max(at - 1, 0); break;
        case SHELL_KEY_RIGHT: to = std::min(at + 1, length); break;
        case SHELL_KEY_WORD_LEFT: to = word_left(text, at); break;
        case SHELL_KEY_WORD_RIGHT: to = word_right(text, length, at); break;
        case SHELL_KEY_HOME: to = 0; break;
        case SHELL_KEY_END: to = length; break;
        // The caret is not stored here: the characters after it close up and it keeps its place.
        case SHELL_KEY_DELETE: return at < length ? cut(text, length, at, at + 1) : length;
        case SHELL_KEY_BACKSPACE:
            if (at == 0) return length;
            *cursor = at - 1;
            return cut(text, length, at - 1, at);
        case SHELL_KEY_KILL_TO_END: return cut(text, length, at, length);
        case SHELL_KEY_KILL_TO_START: *cursor = 0; return cut(text, length, 0, at);
        // The caret moves first because it marks where the cut starts, while `at` still marks its
        // end. In "take lamp" with the caret at 9, the caret becomes 5 and "take " remains, 5
        // characters long.
        case SHELL_KEY_KILL_WORD: *cursor = word_left(text, at); return cut(text, length, *cursor, at);
        // Returning here skips the store below, so these keys leave even an out-of-range caret as
        // it was.
        case SHELL_KEY_OTHER:
        case SHELL_KEY_UP:
        case SHELL_KEY_DOWN:
        case SHELL_KEY_PAGE_UP:
        case SHELL_KEY_PAGE_DOWN: return length;
    }
    *cursor = to;
    return length;
}

// `*key` is written only when the result is true; after false it still holds whatever the caller
// put there.
bool input_edit_for_control(char32_t code, ShellKey* key) {
    switch (code) {
        case 1: *key = SHELL_KEY_HOME; return true;           // Ctrl+A
        case 2: *key = SHELL_KEY_LEFT; return true;           // Ctrl+B
        case 4: *key = SHELL_KEY_DELETE; return true;         // Ctrl+D
        case 5: *key = SHELL_KEY_END; return true;            // Ctrl+E
        case 6: *key = SHELL_KEY_RIGHT; return true;          // Ctrl+F
        case KEY_BACKSPACE: *key = SHELL_KEY_BACKSPACE; return true;
        case 11: *key = SHELL_KEY_KILL_TO_END; return true;   // Ctrl+K
        case 21: *key = SHELL_KEY_KILL_TO_START; return true; // Ctrl+U
        case 23: *key = SHELL_KEY_KILL_WORD; return true;     // Ctrl+W
        default: return false;
    }
}
