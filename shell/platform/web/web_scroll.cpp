// Scrolling back through the story with the browser's own scrolling: the page
// makes a scrolling area as tall as all the rows kept and tells the console
// how far back its view ends.
#include <emscripten.h>

#include <mutex>

#include "shell/console.h"
#include "shell/console_rows.h"
#include "shell/platform/web/web_state.h"
#include "shell/sync.h"

extern "C" {

// Rows that the kept paragraphs wrap into at the layout of the moment.
EMSCRIPTEN_KEEPALIVE int32_t web_kept_rows() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    if (c.text_ring == nullptr) return 0;
    int32_t rows = 0;
    for (int32_t n = c.oldest_paragraph; n < c.paragraph_count; ++n) rows += console_wrapped_rows(n);
    return rows;
}

EMSCRIPTEN_KEEPALIVE int32_t web_scrolled_rows() { return console_scrolled_rows(); }
EMSCRIPTEN_KEEPALIVE int32_t web_page_rows() { return console_page_rows(); }

// The view `rows` rows back from the newest text (0: the newest shown).
EMSCRIPTEN_KEEPALIVE void web_scroll_to(int32_t rows) {
    UiCall ui;
    const int32_t now = console_scrolled_rows();
    if (rows != now) console_scroll(rows - now);
}

}  // extern "C"
