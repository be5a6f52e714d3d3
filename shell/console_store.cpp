// The console's paragraphs: a ring of characters and a ring of paragraph
// records, both of fixed size, filled by the game thread's rows and the typed
// lines, and wrapped again at every paint at the layout of the moment.
#include <algorithm>
#include <mutex>
#include <new>

#include "shell/console.h"
#include "shell/console_rows.h"
#include "shell/sync.h"

namespace {

constexpr int64_t TEXT_MASK = CONSOLE_TEXT_CHARS - 1;
static_assert((CONSOLE_TEXT_CHARS & TEXT_MASK) == 0, "the text ring's size is a power of two");

int32_t newest() { return console.paragraph_count - 1; }

bool has_paragraphs() { return console.paragraph_count > console.oldest_paragraph; }

// The oldest paragraph goes, never the newest: that one is being written.
bool drop_oldest() {
    TextConsole& c = console;
    if (c.oldest_paragraph >= newest()) return false;
    ++c.oldest_paragraph;
    return true;
}

Paragraph& open_paragraph() {
    TextConsole& c = console;
    if (!has_paragraphs() || console_paragraph(newest()).closed) {
        if (c.paragraph_count - c.oldest_paragraph >= CONSOLE_PARAGRAPHS) ++c.oldest_paragraph;
        Paragraph& p = console_paragraph(c.paragraph_count++);
        p = Paragraph{};
        p.start = c.text_end;
    }
    return console_paragraph(newest());
}

// Appends to the newest paragraph, which must be open; characters above 255
// cannot be typed or printed and are stored as '?'.
void append(const wchar_t* text, int32_t length) {
    TextConsole& c = console;
    while (has_paragraphs() && c.text_end + length - console_paragraph(c.oldest_paragraph).start > CONSOLE_TEXT_CHARS &&
           drop_oldest()) {
    }
    Paragraph& p = console_paragraph(newest());
    for (int32_t k = 0; k < length; ++k) {
        const wchar_t ch = text[k];
        c.text_ring[c.text_end++ & TEXT_MASK] = static_cast<uint32_t>(ch) <= 255 ? static_cast<uint8_t>(ch) : '?';
    }
    p.length += length;
    p.wrapped_layout = 0;
}

int32_t measure_one(wchar_t ch) { return platform_text_width(&ch, 1); }

// Rows that hold characters stored after `position`: what the player has not seen.
int32_t rows_after(int64_t position) {
    int32_t rows = 0;
    for (int32_t n = newest(); n >= console.oldest_paragraph; --n) {
        const Paragraph& p = console_paragraph(n);
        if (p.start + p.length <= position) break;
        for (int32_t at = 0; at < p.length;) {
            const WrappedRow row = console_wrap_row(n, at);
            if (p.start + row.end > position) ++rows;
            at = row.end;
        }
    }
    return rows;
}

}  // namespace

Paragraph& console_paragraph(int32_t paragraph) { return console.paragraphs[paragraph % CONSOLE_PARAGRAPHS]; }

wchar_t console_paragraph_char(const Paragraph& p, int32_t index) {
    return console.text_ring[(p.start + index) & TEXT_MASK];
}

// The game thread's rule, run over stored text: a row breaks when its width
// reaches the limit, after its last space when it has one, else before the
// character that crossed (at least one character a row); a newline or a
// carriage return ends it unmeasured, and so does reaching the capacity.
WrappedRow console_wrap_row(int32_t paragraph, int32_t start) {
    const Paragraph& p = console_paragraph(paragraph);
    const int32_t limit = console.text_width - WRAP_SLACK;
    const int32_t capacity = std::min(console.line_capacity.load(), CONSOLE_LINE_LIMIT);
    int32_t width = 0, break_at = 0;
    for (int32_t k = start; k < p.length; ++k) {
        const wchar_t ch = console_paragraph_char(p, k);
        const int32_t length = k - start + 1;
        if (length >= capacity || ch == 10 || ch == 13) return {paragraph, start, k + 1, length - 1};
        width += measure_one(ch);
        if (width >= limit && length > 1) {
            if (break_at > 0) return {paragraph, start, break_at, break_at - start - 1};
            return {paragraph, start, k, k - start};
        }
        if (ch == L' ') break_at = k + 1;
    }
    const int32_t length = p.length - start;
    const bool whole = !p.closed && p.splits_word;
    return {paragraph, start, p.length, whole ? length : std::max(length - 1, 0)};
}

int32_t console_wrapped_rows(int32_t paragraph) {
    Paragraph& p = console_paragraph(paragraph);
    if (p.wrapped_layout == console.layout_number) return p.wrapped_rows;
    int32_t rows = 0;
    for (int32_t at = 0; at < p.length; ++rows) at = console_wrap_row(paragraph, at).end;
    p.wrapped_rows = rows;
    p.wrapped_layout = console.layout_number;
    return rows;
}

bool console_store_allocate() {
    TextConsole& c = console;
    if (c.text_ring != nullptr) return true;
    // Not cleared: only what has been written is ever read.
    uint8_t* ring = new (std::nothrow) uint8_t[CONSOLE_TEXT_CHARS];
    Paragraph* records = new (std::nothrow) Paragraph[CONSOLE_PARAGRAPHS];
    if (ring == nullptr || records == nullptr) {
        delete[] ring;
        delete[] records;
        return false;
    }
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    c.text_ring = ring;
    c.paragraphs = records;
    return true;
}

void console_store_free() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    TextConsole& c = console;
    delete[] c.text_ring;
    delete[] c.paragraphs;
    c.text_ring = nullptr;
    c.paragraphs = nullptr;
}

// Under the lock: the row goes into the newest paragraph, which is opened when
// the one before is closed, and closed when `end` says so or it is full.
void console_store_row(const wchar_t* text, int32_t length, RowEnd end) {
    TextConsole& c = console;
    if (c.text_ring == nullptr) return;
    open_paragraph();
    append(text, length);
    Paragraph& p = console_paragraph(newest());
    p.splits_word = end == ROW_SPLITS_WORD;
    p.closed = end == ROW_ENDS_PARAGRAPH || p.length >= PARAGRAPH_LIMIT;
    ++c.committed_count;
    c.scroll_rows = 0;
}

void console_store_status(const wchar_t* text, int32_t length) {
    if (console.text_ring == nullptr) return;
    length = std::min(length, STATUS_LINE_CHARS - 1);
    std::copy(text, text + length, console.status_row);
    console.status_row[length] = 0;
    for (int32_t k = 0; k < length; ++k)
        if (text[k] != L' ' && text[k] != L'\t') console.status_seen = true;
}

// Under the lock, after a relayout: the rows not yet seen, at the new width.
int32_t console_store_unseen_rows() {
    ++console.layout_number;
    return console.text_ring != nullptr ? rows_after(console.seen_end) : 0;
}

void console_echo_input(const wchar_t* text, int32_t length) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    TextConsole& c = console;
    if (c.text_ring == nullptr || !has_paragraphs() || length <= 0) return;
    Paragraph& p = console_paragraph(newest());
    // The last character is the prompt's last (or the newline) and gives its place
    // to the typed line; a row broken inside a word has no such character.
    p.prompt_end = 0;
    if (p.length > 0 && !(p.splits_word && !p.closed)) {
        p.prompt_end = console_paragraph_char(p, p.length - 1);
        --p.length;
        --c.text_end;
    }
    p.closed = false;
    p.has_command = true;
    p.command_start = p.length;
    append(text, length);
    p.closed = true;
    p.splits_word = false;
    c.scroll_rows = 0;
}

void console_mark_seen() {
    ShellSignals& s = shell_signals;
    std::lock_guard<std::mutex> hold(s.console_lock);
    console.seen_end = console.text_end;
    s.lines_since_input.exchange(0);
}

int32_t console_page_rows() { return std::max(console_text_rows() - 1, 1); }

void console_scroll(int32_t rows) {
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        TextConsole& c = console;
        if (c.text_ring == nullptr) return;
        const int64_t wanted = std::clamp<int64_t>(int64_t{c.scroll_rows} + rows, 0, INT32_MAX / 2);
        c.scroll_rows = static_cast<int32_t>(wanted);
        // The walk to the view keeps the position within the text there is.
        console_each_shown_row([](const WrappedRow&, int32_t) {}, 0);
    }
    platform_request_repaint(true);
}

void console_scroll_to_newest() {
    {
        std::lock_guard<std::mutex> hold(shell_signals.console_lock);
        if (console.scroll_rows == 0) return;
        console.scroll_rows = 0;
    }
    platform_request_repaint(true);
}

int32_t console_scrolled_rows() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    return console.scroll_rows;
}

ScrollExtent console_scroll_extent() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    if (c.text_ring == nullptr) return {0, 0, 0};
    // Each paragraph's count is kept for the layout, so only new text is wrapped again.
    int64_t total = 0;
    for (int32_t n = c.oldest_paragraph; n < c.paragraph_count; ++n) total += console_wrapped_rows(n);
    const int32_t rows = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
    const int32_t shown = std::min(std::max(console_text_rows(), 0), rows);
    const int32_t back = std::min(c.scroll_rows, rows - shown);
    return {rows, shown, rows - shown - back};
}

int32_t console_copy_row(int32_t row, wchar_t* out, int32_t capacity) {
    if (capacity <= 0) return 0;
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    int32_t length = 0;
    if (console.text_ring != nullptr && row == 0) {
        while (length < capacity - 1 && console.status_row[length] != 0) {
            out[length] = console.status_row[length];
            ++length;
        }
    } else if (row > 0) {
        console_each_shown_row([&](const WrappedRow& shown, int32_t screen_row) {
            if (screen_row != row) return;
            const Paragraph& p = console_paragraph(shown.paragraph);
            for (length = 0; length < shown.drawn && length < capacity - 1; ++length)
                out[length] = console_paragraph_char(p, shown.start + length);
        }, row);
    }
    out[length] = 0;
    return length;
}

bool console_shown_row_origin(int32_t row, int32_t* paragraph, int32_t* start) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    bool found = false;
    console_each_shown_row([&](const WrappedRow& shown, int32_t screen_row) {
        if (screen_row != row) return;
        *paragraph = shown.paragraph;
        *start = shown.start;
        found = true;
    }, row);
    return found;
}

int32_t console_copy_paragraph(int32_t paragraph, wchar_t* out, int32_t capacity) {
    if (capacity <= 0) return 0;
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    int32_t length = 0;
    if (c.text_ring != nullptr && paragraph >= c.oldest_paragraph && paragraph < c.paragraph_count) {
        const Paragraph& p = console_paragraph(paragraph);
        length = std::min(p.length, capacity - 1);
        for (int32_t k = 0; k < length; ++k) out[k] = console_paragraph_char(p, k);
    }
    out[length] = 0;
    return length;
}

int32_t console_paragraphs_begun() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    return console.paragraph_count;
}

int32_t console_paragraphs_closed() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    const bool open = c.text_ring != nullptr && has_paragraphs() && !console_paragraph(newest()).closed;
    return c.paragraph_count - (open ? 1 : 0);
}
