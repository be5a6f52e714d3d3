#include "shell/sync.h"

ShellSignals shell_signals;

void shell_event_set(AutoResetEvent& event) {
    {
        std::lock_guard<std::mutex> hold(event.mutex);
        event.signalled = true;
    }
    event.changed.notify_one();
}

void shell_event_wait(AutoResetEvent& event) {
    std::unique_lock<std::mutex> hold(event.mutex);
    event.changed.wait(hold, [&] { return event.signalled; });
    event.signalled = false;
}

void shell_event_reset(AutoResetEvent& event) {
    std::lock_guard<std::mutex> hold(event.mutex);
    event.signalled = false;
}

void shell_reset_signals() {
    shell_event_reset(shell_signals.line_ready_event);
    shell_event_reset(shell_signals.new_game_event);
    shell_event_reset(shell_signals.continue_event);
    shell_signals.new_game_requested = 0;
    shell_signals.game_running = 0;
    shell_signals.input_active = 0;
    shell_signals.lines_since_input = 0;
    shell_signals.page_full = 0;
    shell_signals.quit_requested = 0;
}
