#include "shell/console.h"

#include <algorithm>
#include <mutex>

#include "shell/console_rows.h"
#include "shell/sync.h"
#include "shell/wide_text.h"

TextConsole console;

namespace {

struct Layout {
    int32_t text_top, text_width, text_height, line_height, average_char_width, row_count, line_capacity;
};

// A window too small for one status row and one text row still gets them, so the
// ring arithmetic always has a row to use.
bool layout_from(const ConsoleMetrics& m, Layout* out) {
    if (m.line_height <= 0 || m.average_char_width <= 0) return false;
    out->text_top = m.text_top;
    out->text_width = std::max(m.text_width, 0);
    out->text_height = std::max(m.text_height, 0);
    out->line_height = m.line_height;
    out->average_char_width = m.average_char_width;
    out->row_count = std::max(out->text_height / m.line_height, 2);
    out->line_capacity = std::clamp((out->text_width / m.average_char_width) * 3, 2, CONSOLE_LINE_LIMIT);
    return true;
}

Layout current_layout() {
    return {console.text_top, console.text_width, console.text_height, console.line_height,
            console.average_char_width, console.row_count, console.line_capacity};
}

void apply_layout(const Layout& l) {
    console.text_top = l.text_top;
    console.text_width = l.text_width;
    console.text_height = l.text_height;
    console.line_height = l.line_height;
    console.average_char_width = l.average_char_width;
    console.row_count = l.row_count;
    console.line_capacity = l.line_capacity;
}

int32_t measure(const wchar_t* text, int32_t length) { return length > 0 ? platform_text_width(text, length) : 0; }

int32_t last_space_before(int32_t end) {
    for (int32_t k = end; k > 0; --k)
        if (console.current_line[k - 1] == L' ') return k;
    return 0;
}

// How many leading characters of the current line fit short of the wrap limit; at least one.
int32_t fitting_prefix(int32_t limit) {
    int32_t width = 0;
    for (int32_t n = 0; n < console.current_length; ++n) {
        width += measure(&console.current_line[n], 1);
        if (width >= limit) return std::max(n, 1);
    }
    return console.current_length;
}

// Breaks the current line until what is left fits: at its last space when it
// has one, else inside the word, so that every committed row fits the width.
// The paint's wrapping (console_wrap_row) breaks stored text by the same rule.
void wrap_current_line() {
    static wchar_t carry[CONSOLE_LINE_LIMIT + 1];  // game thread only
    const int32_t limit = console.text_width - WRAP_SLACK;
    TextConsole& c = console;
    while (c.current_width >= limit && c.current_length > 1) {
        bool inside_word = c.break_index == 0;
        int32_t split = inside_word ? fitting_prefix(limit) : c.break_index;
        if (split >= c.current_length) return;
        int32_t carry_length = c.current_length - split;
        std::copy(c.current_line + split, c.current_line + c.current_length, carry);
        c.current_line[split] = 0;
        c.current_length = split;
        console_commit_line(inside_word ? ROW_SPLITS_WORD : ROW_CONTINUES);
        std::copy(carry, carry + carry_length, c.current_line);
        c.current_line[carry_length] = 0;
        c.current_length = carry_length;
        c.break_index = 0;
        c.current_width = measure(c.current_line, carry_length);
    }
}

}  // namespace

void console_measure() {
    ConsoleMetrics metrics{};
    Layout layout{};
    if (!platform_console_metrics(&metrics) || !layout_from(metrics, &layout)) return;
    apply_layout(layout);
}

uint8_t console_allocate() {
    Layout layout = current_layout();
    if (layout.row_count < 2 || layout.line_capacity < 2) return 0;
    return console_store_allocate() ? 1 : 0;
}

bool console_relayout() {
    ConsoleMetrics metrics{};
    Layout layout{};
    if (!platform_console_metrics(&metrics) || !layout_from(metrics, &layout)) return false;
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        apply_layout(layout);
        // The page hold counts the rows shown; at another width the same text takes other rows.
        shell_signals.lines_since_input.exchange(console_store_unseen_rows());
    }
    platform_request_repaint(true);
    return true;
}

int32_t console_status_rows() { return console.keeps_status_row || console.status_seen.load() ? 1 : 0; }
int32_t console_text_rows() { return console.row_count.load() - console_status_rows(); }

void console_free() { console_store_free(); }

void console_reset() {
    console_free();
    apply_layout({});
    TextConsole& c = console;
    c.text_end = 0;
    c.paragraph_count = c.oldest_paragraph = c.committed_count = 0;
    c.layout_number = 1;
    c.scroll_rows = 0;
    c.seen_end = 0;
    std::fill(std::begin(c.status_row), std::end(c.status_row), 0);
    c.status_seen = false;
    c.marks_commands = c.keeps_status_row = false;
    std::fill(std::begin(c.current_line), std::end(c.current_line), 0);
    c.current_length = c.break_index = c.current_width = 0;
    std::fill(std::begin(c.status_text), std::end(c.status_text), 0);
    c.status_length = 0;
    c.caret_shown = 0;
}

void console_put_char(uint8_t character) {
    shell_signals.input_active.exchange(0);
    TextConsole& c = console;
    const wchar_t ch = character;
    if (ch == 8) {
        // The erased character becomes a space that the next character overwrites;
        // with nothing to erase, the backspace is dropped.
        if (c.current_length == 0) return;
        --c.current_length;
        c.current_width = std::max(c.current_width - measure(&c.current_line[c.current_length], 1), 0);
        c.current_line[c.current_length] = L' ';
        if (c.break_index > c.current_length) c.break_index = last_space_before(c.current_length);
        return;
    }
    c.current_line[c.current_length++] = ch;
    c.current_line[c.current_length] = 0;
    if (c.current_length >= std::min(c.line_capacity.load(), CONSOLE_LINE_LIMIT) || ch == 10) {
        console_commit_line(ch == 10 ? ROW_ENDS_PARAGRAPH : ROW_CONTINUES);
        c.current_length = c.break_index = c.current_width = 0;
        return;
    }
    c.current_width += measure(&ch, 1);
    wrap_current_line();
    // After the wrap, so that a space which crosses the limit goes to the next row at its end.
    if (ch == L' ') c.break_index = c.current_length;
}

void console_flush() {
    TextConsole& c = console;
    if (c.current_line[0] == 0) return;
    console_commit_line(ROW_ENDS_PARAGRAPH);
    c.current_length = c.break_index = c.current_width = 0;
}

void console_commit_line(RowEnd end) {
    ShellSignals& s = shell_signals;
    if (s.page_full.load() != 0 && s.quit_requested.load() == 0) shell_event_wait(s.continue_event);
    int32_t text_rows = 0;
    int32_t shown = 0;
    {
        std::lock_guard<std::mutex> hold(s.console_lock);
        if (console.text_ring != nullptr) {
            text_rows = console_text_rows();
            const auto length = static_cast<int32_t>(shell_wide_length(console.current_line, CONSOLE_LINE_LIMIT));
            console_store_row(console.current_line, length, end);
        }
        // Counted under the lock, so that a relayout's recount is not lost.
        shown = s.lines_since_input.fetch_add(1) + 1;
    }
    std::fill(std::begin(console.current_line), std::end(console.current_line), 0);
    if (text_rows > 0 && shown >= text_rows) {
        // A release that came after the previous page filled, while no commit
        // was waiting, still stands in the event; it must not let this page go by.
        shell_event_reset(s.continue_event);
        s.page_full.fetch_add(1);
    }
    platform_request_repaint(true);
}

void console_new_game() {
    TextConsole& c = console;
    c.status_length = 0;
    std::fill(std::begin(c.status_text), std::end(c.status_text), 0);
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        std::fill(std::begin(c.status_row), std::end(c.status_row), 0);
        c.status_seen = false;
    }
    platform_request_repaint(true);
}

void console_status_char(uint8_t character) {
    TextConsole& c = console;
    if (character != 10) {
        // A status line longer than the row keeps its first characters.
        if (c.status_length < STATUS_LINE_CHARS - 1) c.status_text[c.status_length++] = character;
        return;
    }
    c.status_length = 0;
    const bool had_bar = c.status_seen.load();
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        const auto length = static_cast<int32_t>(shell_wide_length(c.status_text, STATUS_LINE_CHARS));
        console_store_status(c.status_text, length);
    }
    std::fill(std::begin(c.status_text), std::end(c.status_text), 0);
    // The first status line moves the text down a row to make room for its bar.
    if (!had_bar && c.status_seen.load()) platform_request_repaint(true);
}
