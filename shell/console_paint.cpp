// Painting the console and keeping its caret: UI thread only.
#include <algorithm>
#include <mutex>

#include "shell/console.h"
#include "shell/console_rows.h"
#include "shell/input.h"
#include "shell/sync.h"
#include "shell/wide_text.h"

namespace {

// Drawn before a command, or before the typing, that has nothing of the
// game's text before it on its row: the game's prompt, whose last character
// gives its place to the typed line, when that character can be seen.
wchar_t prompt_mark(uint32_t hidden) { return hidden > 32 && hidden != 127 && hidden <= 255 ? hidden : L'>'; }

// Draws one text row of `length` characters at row top `y`; the characters
// from `command` on are the player's, drawn again over the game's style when
// the front-end lets the paint mark them. Returns the x after the row.
int32_t paint_row(int32_t y, const wchar_t* text, int32_t length, int32_t command, bool marked, wchar_t mark) {
    int32_t x = TEXT_MARGIN;
    if (marked) {
        platform_draw_text(x, y, &mark, 1, CONSOLE_STYLE_TEXT, nullptr);
        x += platform_text_width(&mark, 1);
    }
    if (length <= 0) return x;
    platform_draw_text(x, y, text, length, CONSOLE_STYLE_TEXT, nullptr);
    if (command >= 0 && command < length) {
        const int32_t before = command > 0 ? platform_text_width(text, command) : 0;
        platform_draw_text(x + before, y, text + command, length - command, CONSOLE_STYLE_TYPED, nullptr);
    }
    return x + platform_text_width(text, length);
}

// The status row: the part before a tab at the left, the part after it right-aligned.
// A game that has sent none has no bar.
void paint_status(const ShellRect& bar) {
    if (!console.status_seen) return;
    const wchar_t* status = console.status_row;
    const int32_t length = static_cast<int32_t>(shell_wide_length(status, STATUS_LINE_CHARS));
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
    if (console.text_ring == nullptr) return 0;
    const int32_t line_height = console.line_height;
    const ShellRect bar{0, console.text_top, console.text_width, console.text_top + line_height};
    paint_status(bar);
    // Text row n (from 1) lies below the bar, or takes its place while there is none.
    const int32_t rows_top = bar.top + (console_status_rows() - 1) * line_height;

    // A row's last character (its newline, the space it broke at, or the prompt's
    // last character) is not drawn: that place belongs to the typed input.
    wchar_t text[CONSOLE_LINE_LIMIT + 1];
    const bool marks = console.marks_commands;
    int32_t last_row = 0, last_x = TEXT_MARGIN;
    bool last_shows_text = false;
    uint32_t last_hidden = 0;  // the newest row's undrawn last character
    console_each_shown_row([&](const WrappedRow& row, int32_t screen_row) {
        const Paragraph& p = console_paragraph(row.paragraph);
        const int32_t drawn = std::min(row.drawn, CONSOLE_LINE_LIMIT);
        for (int32_t k = 0; k < drawn; ++k) text[k] = console_paragraph_char(p, row.start + k);
        const bool command = marks && p.has_command && p.command_start < row.start + drawn;
        const bool marked = marks && p.has_command && p.command_start == 0 && row.start == 0;
        last_row = screen_row;
        last_x = paint_row(rows_top + screen_row * line_height, text, drawn,
                           command ? std::max(p.command_start - row.start, 0) : -1, marked, prompt_mark(p.prompt_end));
        last_hidden = row.start + drawn < row.end ? console_paragraph_char(p, row.start + drawn) : 0;
        last_shows_text = marked || drawn > 0;
    });

    // The input follows the newest row's text, which starts at the margin; not
    // while the view is scrolled back, where the newest row is not shown.
    const bool input_active = shell_signals.input_active.load() != 0 && console.scroll_rows == 0;
    if (input_active && last_row >= 1) {
        int32_t x = last_x;
        const int32_t y = rows_top + last_row * line_height;
        // Nothing of the game's shows before the typing: the prompt's mark does.
        if (marks && !last_shows_text) {
            const wchar_t mark = prompt_mark(last_hidden);
            platform_draw_text(x, y, &mark, 1, CONSOLE_STYLE_TEXT, nullptr);
            x += platform_text_width(&mark, 1);
        }
        const ShellRect input_area{x, y, bar.right, y + line_height};
        const InputLine& in = input_line;
        // A line wider than its row scrolls within it, so that the caret stays in sight.
        const int32_t start = input_scroll_to_caret(bar.right - x);
        const wchar_t* shown = in.input_text + start;
        platform_draw_text(x, y, shown, in.input_length - start, marks ? CONSOLE_STYLE_TYPED : CONSOLE_STYLE_TEXT,
                           &input_area);
        const int32_t before_caret = in.input_cursor - start;
        const int32_t typed_width = before_caret > 0 ? platform_text_width(shown, before_caret) : 0;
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
