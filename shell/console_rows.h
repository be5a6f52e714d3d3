#pragma once
// The rows the console shows: its kept paragraphs wrapped at the layout of the
// moment, the newest at the bottom, scroll_rows back. Shared by the store, the
// paint and the copies; every function here expects console_lock held.
#include <algorithm>
#include <cstdint>

#include "shell/console.h"

struct WrappedRow {
    int32_t paragraph;
    int32_t start, end;  // characters of the paragraph in this row
    int32_t drawn;       // how many of them are drawn: all but the last, unless the row splits a word
};

Paragraph& console_paragraph(int32_t paragraph);
wchar_t console_paragraph_char(const Paragraph& p, int32_t index);

// The row of paragraph `paragraph` that starts at character `start`, broken
// as the game thread breaks its rows when it prints.
WrappedRow console_wrap_row(int32_t paragraph, int32_t start);

// How many rows the paragraph wraps into now (cached per layout).
int32_t console_wrapped_rows(int32_t paragraph);

// The rows shown: `show(row, screen_row)` for each, top to bottom, screen rows
// counted from 1, up to screen row `last` at most; returns how many were
// shown. scroll_rows is kept within the text there is.
template <typename Show>
int32_t console_each_shown_row(Show show, int32_t last = INT32_MAX) {
    TextConsole& c = console;
    const int32_t visible = console_text_rows();
    if (c.text_ring == nullptr || visible <= 0) return 0;
    // Back from the newest until the rows above the view are reached.
    const int32_t wanted = c.scroll_rows + visible;
    int32_t rows = 0, first = c.paragraph_count;
    while (first > c.oldest_paragraph && rows < wanted) rows += console_wrapped_rows(--first);
    if (rows < wanted && c.scroll_rows > 0) c.scroll_rows = rows > visible ? rows - visible : 0;
    // Rows of the first paragraph that lie above the view.
    int32_t skip = rows > c.scroll_rows + visible ? rows - c.scroll_rows - visible : 0;
    const int32_t end = std::min(visible, last);
    int32_t screen_row = 0;
    for (int32_t n = first; n < c.paragraph_count && screen_row < end; ++n) {
        const int32_t length = console_paragraph(n).length;
        for (int32_t at = 0; at < length && screen_row < end;) {
            const WrappedRow row = console_wrap_row(n, at);
            at = row.end;
            if (skip > 0) {
                --skip;
                continue;
            }
            show(row, ++screen_row);
        }
    }
    return screen_row;
}

// The store's side of console.cpp, under the lock unless a line says otherwise.
bool console_store_allocate();  // takes the lock itself
void console_store_free();      // takes the lock itself
void console_store_row(const wchar_t* text, int32_t length, RowEnd end);
void console_store_status(const wchar_t* text, int32_t length);
int32_t console_store_unseen_rows();  // after a new layout: its rows not yet seen
