#include "shell/input.h"

#include <algorithm>
#include <iterator>

#include "shell/console.h"
#include "shell/messages.h"
#include "shell/platform.h"
#include "shell/sync.h"

InputLine input_line;
InputHistory input_history;

namespace {

constexpr wchar_t KEY_BACKSPACE = 8;
constexpr wchar_t KEY_ENTER = 13;
constexpr int32_t TYPED_LIMIT = INPUT_LINE_CHARS - 2;  // room for the carriage return and the terminator

// Only characters that reach the game as themselves are taken: printable ASCII
// and Latin-1. Control codes and characters above 255 would arrive as the low
// byte of their code, which can be a newline, a backspace or the undo value.
bool typeable(uintptr_t code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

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
    platform_request_repaint(false);
}

void on_key_release(uintptr_t key) {
    InputHistory& h = input_history;
    if (key == INPUT_VK_UP) {
        if (h.recall_depth < h.lines_entered && h.recall_depth < HISTORY_LINES) {
            ++h.recall_depth;
            show_recalled();
        }
    } else if (key == INPUT_VK_DOWN) {
        if (h.recall_depth == 1) {
            std::fill(std::begin(input_line.input_text), std::end(input_line.input_text), 0);
            input_line.input_length = 0;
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
    in.input_length = 0;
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

}  // namespace

intptr_t input_on_key(uint32_t message, uintptr_t parameter) {
    ShellSignals& s = shell_signals;
    InputLine& in = input_line;
    // The scrolling keys only move the view: they neither type nor let a held page go.
    if (message == MESSAGE_KEY_UP && (parameter == INPUT_VK_PRIOR || parameter == INPUT_VK_NEXT)) return 0;
    console_scroll_to_newest();
    if (s.page_full.load() != 0) {
        // The release of a key typed before the page filled does not count.
        if (in.last_key_message == MESSAGE_CHAR) {
            in.last_key_message = message;
            return 0;
        }
        s.page_full.fetch_sub(1);
        console_mark_seen();
        shell_event_set(s.continue_event);
        return 0;
    }
    in.last_key_message = message;
    if (message == MESSAGE_KEY_UP) {
        on_key_release(parameter);
        return 0;
    }
    if (message != MESSAGE_CHAR || !typing_taken()) return 0;

    input_history.recall_depth = 0;  // a recalled line becomes an ordinary typed line
    if (parameter == KEY_BACKSPACE) {
        if (in.input_length > 0) in.input_text[--in.input_length] = 0;
    } else if (parameter == KEY_ENTER) {
        enter_line();
    } else if (typeable(parameter) && in.input_length < TYPED_LIMIT) {
        in.input_text[in.input_length++] = static_cast<wchar_t>(parameter);
        in.input_text[in.input_length] = 0;
    }
    platform_request_repaint(false);
    return 0;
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
    in.input_length = 0;
    in.last_key_message = 0;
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
