#include "shell/input.h"

#include <algorithm>
#include <iterator>

#include "shell/console.h"
#include "shell/platform.h"
#include "shell/sync.h"

InputLine input_line;
InputHistory input_history;

namespace {

constexpr wchar_t KEY_ENTER = 13;
constexpr int32_t TYPED_LIMIT = INPUT_LINE_CHARS - 2;  // room for the carriage return and the terminator

// Only characters that reach the game as themselves are taken: printable ASCII
// and Latin-1. Control codes and characters above 255 would arrive as the low
// byte of their code, which can be a newline, a backspace or the undo value.
bool typeable(char32_t code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

int32_t text_length(const wchar_t* text) {
    int32_t n = 0;
    while (n < INPUT_LINE_CHARS && text[n] != 0) ++n;
    return n;
}

void show_recalled() {
    InputLine& in = input_line;
    const InputHistory& h = input_history;
    const wchar_t* line = h.lines[(h.lines_entered - h.recall_depth) % HISTORY_LINES];
    std::copy(line, line + INPUT_LINE_CHARS, in.input_text);
    int32_t length = text_length(in.input_text);
    if (length > 0 && in.input_text[length - 1] == KEY_ENTER) --length;
    in.input_length = length;
    in.input_cursor = length;
    platform_request_repaint(false);
}

void recall(ShellKey key) {
    InputHistory& h = input_history;
    if (key == SHELL_KEY_UP) {
        if (h.recall_depth < h.lines_entered && h.recall_depth < HISTORY_LINES) {
            ++h.recall_depth;
            show_recalled();
        }
    } else if (key == SHELL_KEY_DOWN) {
        if (h.recall_depth == 1) {
            std::fill(std::begin(input_line.input_text), std::end(input_line.input_text), 0);
            input_line.input_length = input_line.input_cursor = 0;
            h.recall_depth = 0;
            platform_request_repaint(false);
        } else if (h.recall_depth > 1) {
            --h.recall_depth;
            show_recalled();
        }
    }
}

void copy_line(const wchar_t* from, wchar_t* to) { std::copy(from, from + INPUT_LINE_CHARS, to); }

void enter_line() {
    InputLine& in = input_line;
    const int32_t length = in.input_length;
    in.input_text[length] = KEY_ENTER;
    in.input_text[length + 1] = 0;
    bool hand_over = false, kept = true;
    {
        std::lock_guard<std::mutex> hold(in.queue_lock);
        if (in.awaiting_line && in.queued_count == 0 && in.line_pending.load(std::memory_order_acquire) == 0) {
            hand_over = true;
            in.awaiting_line = false;
        } else if (in.queued_count < QUEUED_LINES) {
            copy_line(in.input_text, in.queued[(in.queued_first + in.queued_count) % QUEUED_LINES]);
            ++in.queued_count;
        } else {
            kept = false;  // no room: the line goes whole, never its Enter alone
        }
    }
    if (hand_over) {
        // The game waits for the event: nothing else touches the line now.
        copy_line(in.input_text, in.read_text);
        console_echo_input(in.input_text, length + 1);
    }
    if (kept) {
        InputHistory& h = input_history;
        copy_line(in.input_text, h.lines[h.lines_entered % HISTORY_LINES]);
        ++h.lines_entered;
    }
    std::fill(std::begin(in.input_text), std::end(in.input_text), 0);
    in.input_length = in.input_cursor = in.view_start = 0;
    if (hand_over) {
        in.line_pending.store(1, std::memory_order_release);
        shell_event_set(shell_signals.line_ready_event);
    }
}

// Game thread, at the start of a line: the oldest line typed ahead becomes
// the one read, shown after the prompt as if it had just been entered; with
// none, the game is marked as waiting for the next line entered.
bool take_queued_line() {
    InputLine& in = input_line;
    {
        std::lock_guard<std::mutex> hold(in.queue_lock);
        if (in.line_pending.load(std::memory_order_acquire) != 0) return false;
        if (in.queued_count == 0) {
            in.awaiting_line = true;
            return false;
        }
        copy_line(in.queued[in.queued_first], in.read_text);
        in.queued_first = (in.queued_first + 1) % QUEUED_LINES;
        --in.queued_count;
        in.line_pending.store(1, std::memory_order_release);
    }
    console_echo_input(in.read_text, text_length(in.read_text));
    platform_request_repaint(false);
    return true;
}

// The game stops waiting: for another game, which the lines typed ahead do not reach.
void stop_awaiting() {
    InputLine& in = input_line;
    std::lock_guard<std::mutex> hold(in.queue_lock);
    in.awaiting_line = false;
    in.queued_first = in.queued_count = 0;
}

void finish_line() {
    InputLine& in = input_line;
    std::fill(std::begin(in.read_text), std::end(in.read_text), 0);
    in.read_position = 0;
    in.line_pending.store(0, std::memory_order_release);
}

// Typing is taken while the game waits for a line, and while it runs, so that
// what is typed as it answers is kept; not before any game, once it has
// ended, or once it is being stopped.
bool typing_taken() {
    const ShellSignals& s = shell_signals;
    return s.input_active.load() != 0 || (s.game_running.load() != 0 && s.game_stopped.load() == GAME_PLAYING &&
                                          s.new_game_requested.load() == 0);
}

// A typed character goes in at the caret.
void insert_typed(wchar_t c) {
    InputLine& in = input_line;
    if (in.input_length >= TYPED_LIMIT) return;
    std::copy_backward(in.input_text + in.input_cursor, in.input_text + in.input_length,
                       in.input_text + in.input_length + 1);
    in.input_text[in.input_cursor++] = c;
    in.input_text[++in.input_length] = 0;
}

void edit_typed(ShellKey key) {
    InputLine& in = input_line;
    in.input_length = input_edit_text(key, in.input_text, in.input_length, &in.input_cursor);
}

bool edits(ShellKey key) { return key >= SHELL_KEY_LEFT && key <= SHELL_KEY_LAST; }

// Every key event first brings the view back to the newest text and lets a
// held page go; true when the event is used up by that. An editing key counts
// as a typed character: its release does not let a page go either.
bool releases_page(InputEventKind kind) {
    ShellSignals& s = shell_signals;
    InputLine& in = input_line;
    console_scroll_to_newest();
    if (s.page_full.load() != 0) {
        // The release of a key typed before the page filled does not count.
        if (in.last_key_message == INPUT_EVENT_TYPED) {
            in.last_key_message = kind;
            return true;
        }
        input_release_page();
        return true;
    }
    in.last_key_message = kind;
    return false;
}

// A key that types or edits: taken while typing is, and a recalled line
// becomes an ordinary typed line.
bool typing_begins() {
    if (releases_page(INPUT_EVENT_TYPED) || !typing_taken()) return false;
    input_history.recall_depth = 0;
    return true;
}

}  // namespace

void input_release_page() {
    ShellSignals& s = shell_signals;
    if (s.page_full.load() == 0) return;
    s.page_full.fetch_sub(1);
    console_mark_seen();
    shell_event_set(s.continue_event);
}

int32_t input_scroll_to_caret(int32_t width) {
    InputLine& in = input_line;
    const wchar_t* text = in.input_text;
    const int32_t length = std::clamp(in.input_length, 0, TYPED_LIMIT);
    const int32_t cursor = std::clamp(in.input_cursor, 0, length);
    const wchar_t* under = cursor < length ? text + cursor : L" ";
    const int32_t caret_cell = platform_text_width(under, 1);
    auto span = [&](int32_t from, int32_t to) { return to > from ? platform_text_width(text + from, to - from) : 0; };
    int32_t start = std::clamp(in.view_start, 0, cursor);
    while (start < cursor && span(start, cursor) + caret_cell > width) ++start;
    // Text taken away or a caret moved back: the view fills its row again.
    while (start > 0 && span(start - 1, length) + (cursor == length ? caret_cell : 0) <= width) --start;
    in.view_start = start;
    return start;
}

void shell_key_pressed(ShellKey key) {
    if (key == SHELL_KEY_PAGE_UP || key == SHELL_KEY_PAGE_DOWN) {
        console_scroll((key == SHELL_KEY_PAGE_UP ? 1 : -1) * console_page_rows());
        return;
    }
    if (!edits(key) || !typing_begins()) return;
    edit_typed(key);
    platform_request_repaint(false);
}

void shell_key_released(ShellKey key) {
    // The scrolling keys only move the view: they neither type nor let a held page go.
    if (key == SHELL_KEY_PAGE_UP || key == SHELL_KEY_PAGE_DOWN) return;
    if (releases_page(INPUT_EVENT_RELEASE)) return;
    recall(key);
}

void shell_char(char32_t character) {
    if (!typing_begins()) return;
    ShellKey edit = SHELL_KEY_OTHER;
    if (character == static_cast<char32_t>(KEY_ENTER)) {
        enter_line();
    } else if (input_edit_for_control(character, &edit)) {
        edit_typed(edit);
    } else if (typeable(character)) {
        insert_typed(static_cast<wchar_t>(character));
    }
    platform_request_repaint(false);
}

uint8_t input_get_char(uint8_t) {
    ShellSignals& s = shell_signals;
    InputLine& in = input_line;
    if (s.input_active.load() == 0) {
        s.input_active.exchange(1);
        platform_request_repaint(false);
    }
    if (in.read_position == 0 && (s.new_game_requested.load() != 0 || !take_queued_line())) {
        for (;;) {
            shell_event_wait(s.line_ready_event);
            if (s.new_game_requested.load() == 1) {
                // Lines entered for the abandoned game go with it; the text
                // being typed stays for the next one.
                if (in.line_pending.load(std::memory_order_acquire) != 0) finish_line();
                stop_awaiting();
                return 1;
            }
            if (in.line_pending.load(std::memory_order_acquire) != 0) break;
            // A wake-up left over from an earlier request: the new game waits for the player.
        }
    }
    const bool undo = std::equal(in.read_text, in.read_text + 5, L"#undo");
    wchar_t read = 0;
    if (!undo && in.read_position < INPUT_LINE_CHARS - 1) read = in.read_text[in.read_position++];
    // Every entered line ends with its carriage return; a line without one still ends here.
    if (undo || read == KEY_ENTER || read == 0) {
        finish_line();
        console_mark_seen();
        return undo ? 0 : 10;
    }
    return static_cast<uint8_t>(read);
}

void input_reset() {
    InputLine& in = input_line;
    std::fill(std::begin(in.input_text), std::end(in.input_text), 0);
    in.input_length = in.input_cursor = in.view_start = 0;
    in.last_key_message = INPUT_EVENT_NONE;
    std::fill(std::begin(in.read_text), std::end(in.read_text), 0);
    in.line_pending = 0;
    in.read_position = 0;
    for (auto& line : in.queued) std::fill(std::begin(line), std::end(line), 0);
    in.queued_first = in.queued_count = 0;
    in.awaiting_line = false;
    InputHistory& h = input_history;
    for (auto& line : h.lines) std::fill(std::begin(line), std::end(line), 0);
    h.lines_entered = 0;
    h.recall_depth = 0;
}
