// Painting the console and keeping its caret: UI thread only.
#include <algorithm>
#include <mutex>

#include "shell/console.h"
#include "shell/input.h"
#include "shell/sync.h"

namespace {

int32_t length_of(const wchar_t* text, int32_t limit) {
    int32_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

const wchar_t* row_text(int32_t row) {
    return console.row_block + static_cast<size_t>(row) * static_cast<size_t>(console.line_capacity + 1);
}

const wchar_t* line_text(int32_t line) { return row_text(line % (console.row_count - 1) + 1); }

// The status row: the part before a tab at the left, the part after it right-aligned.
void paint_status(const ShellRect& bar) {
    const wchar_t* status = row_text(0);
    const int32_t length = length_of(status, console.line_capacity);
    int32_t tab = 0;
    while (tab < length && status[tab] != L'\t') ++tab;
    platform_draw_text(TEXT_MARGIN, bar.top, status, tab, CONSOLE_STYLE_STATUS, &bar);
    if (tab < length) {
        const wchar_t* right = status + tab + 1;
        const int32_t right_length = length - tab - 1;
        int32_t width = right_length > 0 ? platform_text_width(right, right_length) : 0;
        platform_draw_text(bar.right - width - TEXT_MARGIN, bar.top, right, right_length, CONSOLE_STYLE_STATUS, nullptr);
    }
}

}  // namespace

intptr_t console_paint() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    if (console.row_block == nullptr) return 0;
    const int32_t line_height = console.line_height;
    const ShellRect bar{0, console.text_top, console.text_width, console.text_top + line_height};
    paint_status(bar);

    // A row's last character (its newline, the space it broke at, or the prompt's
    // last character) is not drawn: that place belongs to the typed input.
    const int32_t used = std::min(console.committed_count + 1, console.row_count.load());
    for (int32_t j = 1; j < used; ++j) {
        const wchar_t* text = line_text(console.committed_count - used + j);
        int32_t length = length_of(text, console.line_capacity);
        if (length > 1)
            platform_draw_text(TEXT_MARGIN, bar.top + j * line_height, text, length - 1, CONSOLE_STYLE_TEXT, nullptr);
    }

    const bool input_active = shell_signals.input_active.load() != 0;
    if (input_active && used >= 2) {
        const wchar_t* newest = line_text(console.committed_count - 1);
        const int32_t newest_length = length_of(newest, console.line_capacity);
        // The input follows the row's text, which starts at the margin.
        const int32_t x = TEXT_MARGIN + (newest_length > 1 ? platform_text_width(newest, newest_length - 1) : 0);
        const int32_t y = bar.top + (used - 1) * line_height;
        const ShellRect input_area{x, y, bar.right, y + line_height};
        const InputLine& in = input_line;
        platform_draw_text(x, y, in.input_text, in.input_length, CONSOLE_STYLE_TEXT, &input_area);
        const int32_t typed_width = in.input_length > 0 ? platform_text_width(in.input_text, in.input_length) : 0;
        if (console.caret_shown == 0) {
            platform_caret_show();
            console.caret_shown = 1;
        }
        platform_caret_move(x + typed_width, y);
    }
    if (!input_active && console.caret_shown == 1) {
        console.caret_shown = 0;
        platform_caret_hide();
    }
    return 0;
}

intptr_t console_focus_gained() {
    // Hidden until a paint finds the game waiting for input.
    platform_caret_create(2, console.line_height);
    platform_caret_move(10, 150);
    return 0;
}

intptr_t console_focus_lost() {
    if (console.caret_shown == 1) {
        platform_caret_hide();
        console.caret_shown = 0;
    }
    platform_caret_destroy();
    return 0;
}
