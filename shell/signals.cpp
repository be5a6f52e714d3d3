// The flags and events the two threads share, and their state between games.
// The events themselves wait as each build needs: sync.cpp blocks a thread,
// the page's build suspends the game's call stack.
#include "shell/sync.h"

ShellSignals shell_signals;

void shell_reset_signals() {
    shell_event_reset(shell_signals.line_ready_event);
    shell_event_reset(shell_signals.new_game_event);
    shell_event_reset(shell_signals.continue_event);
    shell_signals.new_game_requested = 0;
    shell_signals.game_running = 0;
    shell_signals.input_active = 0;
    shell_signals.lines_since_input = 0;
    shell_signals.page_full = 0;
    shell_signals.game_stopped = GAME_PLAYING;
    shell_signals.load_failed = 0;
    shell_signals.quit_requested = 0;
}
