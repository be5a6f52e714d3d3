// The story as the page reads it. Scrolling back with the browser's own
// scrolling: the page makes a scrolling area as tall as all the rows kept and
// tells the console how far back its view ends. And the player's commands in
// it, entered at the prompt or typed ahead, which the page sets apart.
#include <emscripten.h>

#include <mutex>

#include "shell/console.h"
#include "shell/console_rows.h"
#include "shell/platform/web/web_state.h"
#include "shell/sync.h"

extern "C" {

// Rows that the kept paragraphs wrap into at the layout of the moment.
EMSCRIPTEN_KEEPALIVE int32_t web_kept_rows() { return console_scroll_extent().total_rows; }

EMSCRIPTEN_KEEPALIVE int32_t web_scrolled_rows() { return console_scrolled_rows(); }
EMSCRIPTEN_KEEPALIVE int32_t web_page_rows() { return console_page_rows(); }

// The view `rows` rows back from the newest text (0: the newest shown).
EMSCRIPTEN_KEEPALIVE void web_scroll_to(int32_t rows) {
    UiCall ui;
    const int32_t now = console_scrolled_rows();
    if (rows != now) console_scroll(rows - now);
}

// Where the player's command starts in paragraph `paragraph`, or -1 when it
// holds none (or is no longer kept).
EMSCRIPTEN_KEEPALIVE int32_t web_paragraph_command(int32_t paragraph) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    if (c.text_ring == nullptr || paragraph < c.oldest_paragraph || paragraph >= c.paragraph_count) return -1;
    const Paragraph& p = console_paragraph(paragraph);
    return p.has_command ? p.command_start : -1;
}

// The prompt's last character, which the command took the place of (0 for none).
EMSCRIPTEN_KEEPALIVE int32_t web_paragraph_prompt_end(int32_t paragraph) {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    if (c.text_ring == nullptr || paragraph < c.oldest_paragraph || paragraph >= c.paragraph_count) return 0;
    const Paragraph& p = console_paragraph(paragraph);
    return p.has_command ? p.prompt_end : 0;
}

}  // extern "C"
