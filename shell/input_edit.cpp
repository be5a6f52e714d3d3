// The editing of the typed line, apart from the line's state so that every
// front-end and the tests share it without a platform.
#include <algorithm>

#include "shell/input.h"

namespace {

constexpr wchar_t KEY_BACKSPACE = 8;

bool is_space(wchar_t c) { return c == L' '; }

int32_t word_left(const wchar_t* text, int32_t at) {
    while (at > 0 && is_space(text[at - 1])) --at;
    while (at > 0 && !is_space(text[at - 1])) --at;
    return at;
}

int32_t word_right(const wchar_t* text, int32_t length, int32_t at) {
    while (at < length && is_space(text[at])) ++at;
    while (at < length && !is_space(text[at])) ++at;
    return at;
}

// Takes out the characters from `from` up to `to`; returns the new length.
int32_t cut(wchar_t* text, int32_t length, int32_t from, int32_t to) {
    std::copy(text + to, text + length, text + from);
    std::fill(text + length - (to - from), text + length, 0);
    return length - (to - from);
}

}  // namespace

int32_t input_edit_text(InputEdit edit, wchar_t* text, int32_t length, int32_t* cursor) {
    const int32_t at = std::clamp(*cursor, 0, length);
    int32_t to = at;
    switch (edit) {
        case INPUT_EDIT_LEFT: to = std::max(at - 1, 0); break;
        case INPUT_EDIT_RIGHT: to = std::min(at + 1, length); break;
        case INPUT_EDIT_WORD_LEFT: to = word_left(text, at); break;
        case INPUT_EDIT_WORD_RIGHT: to = word_right(text, length, at); break;
        case INPUT_EDIT_HOME: to = 0; break;
        case INPUT_EDIT_END: to = length; break;
        case INPUT_EDIT_DELETE: return at < length ? cut(text, length, at, at + 1) : length;
        case INPUT_EDIT_BACKSPACE:
            if (at == 0) return length;
            *cursor = at - 1;
            return cut(text, length, at - 1, at);
        case INPUT_EDIT_KILL_TO_END: return cut(text, length, at, length);
        case INPUT_EDIT_KILL_TO_START: *cursor = 0; return cut(text, length, 0, at);
        case INPUT_EDIT_KILL_WORD: *cursor = word_left(text, at); return cut(text, length, *cursor, at);
    }
    *cursor = to;
    return length;
}

bool input_edit_for_control(uintptr_t code, InputEdit* edit) {
    switch (code) {
        case 1: *edit = INPUT_EDIT_HOME; return true;           // Ctrl+A
        case 2: *edit = INPUT_EDIT_LEFT; return true;           // Ctrl+B
        case 4: *edit = INPUT_EDIT_DELETE; return true;         // Ctrl+D
        case 5: *edit = INPUT_EDIT_END; return true;            // Ctrl+E
        case 6: *edit = INPUT_EDIT_RIGHT; return true;          // Ctrl+F
        case KEY_BACKSPACE: *edit = INPUT_EDIT_BACKSPACE; return true;
        case 11: *edit = INPUT_EDIT_KILL_TO_END; return true;   // Ctrl+K
        case 21: *edit = INPUT_EDIT_KILL_TO_START; return true; // Ctrl+U
        case 23: *edit = INPUT_EDIT_KILL_WORD; return true;     // Ctrl+W
        default: return false;
    }
}
