#include "shell/console.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "shell/sync.h"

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

wchar_t* allocate_rows(const Layout& l) {
    size_t chars = static_cast<size_t>(l.row_count) * static_cast<size_t>(l.line_capacity + 1);
    return new (std::nothrow) wchar_t[chars]();
}

// The rows below work on the store as it is; callers hold console_lock.
wchar_t* row_at(int32_t row) {
    return console.row_block + static_cast<size_t>(row) * static_cast<size_t>(console.line_capacity + 1);
}

int32_t ring_row(int32_t line) { return line % (console.row_count - 1) + 1; }

int32_t length_of(const wchar_t* text, int32_t limit) {
    int32_t n = 0;
    while (n < limit && text[n] != 0) ++n;
    return n;
}

// Stores text into a row, cut to the row's capacity.
void store_row(wchar_t* row, const wchar_t* text, int32_t length) {
    length = std::min(length, console.line_capacity.load());
    std::copy(text, text + length, row);
    row[length] = 0;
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

// Breaks the current line until what is left fits: at its last space when it has
// one, else inside the word, so that every committed row fits the width. A row
// broken inside a word ends with a space, because a row's last character is
// never drawn.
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
        if (inside_word) {
            c.current_line[split] = L' ';
            c.current_line[split + 1] = 0;
        } else {
            c.current_line[split] = 0;
        }
        console_commit_line();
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
    wchar_t* rows = allocate_rows(layout);
    if (rows == nullptr) return 0;
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    delete[] console.row_block;
    console.row_block = rows;
    return 1;
}

bool console_relayout() {
    ConsoleMetrics metrics{};
    Layout layout{};
    if (!platform_console_metrics(&metrics) || !layout_from(metrics, &layout)) return false;
    wchar_t* rows = allocate_rows(layout);
    if (rows == nullptr) return false;
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        wchar_t* old_block = console.row_block;
        if (old_block == nullptr) {
            apply_layout(layout);
            console.row_block = rows;
            return true;
        }
        const Layout old = current_layout();
        // Only the lines the old ring still holds can move; a taller window starts with empty rows above them.
        const int32_t kept = std::min({console.committed_count, old.row_count - 1, layout.row_count - 1});
        auto old_row = [&](int32_t row) { return old_block + static_cast<size_t>(row) * (old.line_capacity + 1); };
        auto new_row = [&](int32_t row) { return rows + static_cast<size_t>(row) * (layout.line_capacity + 1); };
        auto move_row = [&](const wchar_t* from, wchar_t* to) {
            int32_t length = length_of(from, old.line_capacity);
            if (length > layout.line_capacity) {
                // Keep the undrawn last character, where typed input is echoed.
                std::copy(from, from + layout.line_capacity - 1, to);
                to[layout.line_capacity - 1] = from[length - 1];
                length = layout.line_capacity;
            } else {
                std::copy(from, from + length, to);
            }
            to[length] = 0;
        };
        move_row(old_row(0), new_row(0));
        for (int32_t line = console.committed_count - kept; line < console.committed_count; ++line)
            move_row(old_row(line % (old.row_count - 1) + 1), new_row(line % (layout.row_count - 1) + 1));
        apply_layout(layout);
        console.row_block = rows;
        delete[] old_block;
    }
    platform_request_repaint(true);
    return true;
}

void console_free() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    delete[] console.row_block;
    console.row_block = nullptr;
}

void console_reset() {
    console_free();
    apply_layout({});
    TextConsole& c = console;
    c.committed_count = 0;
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
        c.current_length = c.break_index = c.current_width = 0;
        console_commit_line();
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
    c.current_length = c.break_index = c.current_width = 0;
    console_commit_line();
}

void console_commit_line() {
    ShellSignals& s = shell_signals;
    if (s.page_full.load() != 0 && s.quit_requested.load() == 0) shell_event_wait(s.continue_event);
    int32_t text_rows = 0;
    {
        std::lock_guard<std::mutex> hold(s.console_lock);
        if (console.row_block != nullptr) {
            text_rows = console.row_count - 1;
            store_row(row_at(ring_row(console.committed_count)), console.current_line,
                      length_of(console.current_line, CONSOLE_LINE_LIMIT));
            ++console.committed_count;
        }
    }
    std::fill(std::begin(console.current_line), std::end(console.current_line), 0);
    int32_t shown = s.lines_since_input.fetch_add(1) + 1;
    if (text_rows > 0 && shown >= text_rows) {
        // A release that came after the previous page filled, while no commit
        // was waiting, still stands in the event; it must not let this page go by.
        shell_event_reset(s.continue_event);
        s.page_full.fetch_add(1);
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
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        if (console.row_block != nullptr) store_row(row_at(0), c.status_text, length_of(c.status_text, STATUS_LINE_CHARS));
    }
    std::fill(std::begin(c.status_text), std::end(c.status_text), 0);
}

void console_echo_input(const wchar_t* text, int32_t length) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    if (console.row_block == nullptr || console.committed_count == 0) return;
    wchar_t* row = row_at(ring_row(console.committed_count - 1));
    const int32_t capacity = console.line_capacity;
    int32_t row_length = length_of(row, capacity);
    int32_t at = row_length > 0 ? row_length - 1 : 0;
    // What does not fit the row is cut, keeping the line's final carriage return last.
    int32_t room = capacity - at;
    if (length > room) {
        std::copy(text, text + room - 1, row + at);
        row[at + room - 1] = text[length - 1];
        length = room;
    } else {
        std::copy(text, text + length, row + at);
    }
    row[at + length] = 0;
}

namespace {

int32_t copy_row_locked(int32_t row, wchar_t* out, int32_t capacity) {
    if (capacity <= 0) return 0;
    int32_t length = 0;
    if (console.row_block != nullptr && row >= 0 && row < console.row_count) {
        const wchar_t* text = row_at(row);
        length = std::min(length_of(text, console.line_capacity), capacity - 1);
        std::copy(text, text + length, out);
    }
    out[length] = 0;
    return length;
}

}  // namespace

int32_t console_copy_row(int32_t row, wchar_t* out, int32_t capacity) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    return copy_row_locked(row, out, capacity);
}

int32_t console_copy_line(int32_t line, wchar_t* out, int32_t capacity) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    int32_t oldest = console.committed_count - (console.row_count - 1);
    bool in_ring = console.row_block != nullptr && line >= 0 && line < console.committed_count && line >= oldest;
    return copy_row_locked(in_ring ? ring_row(line) : -1, out, capacity);
}
