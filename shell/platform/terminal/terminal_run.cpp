// The UI thread: curses set up, the shell started, and the loop that hands
// keys to the shell, serves the game thread and paints.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/image.h"
#include "shell/commands.h"
#include "shell/console.h"
#include "shell/events.h"
#include "shell/game_thread.h"
#include "shell/lifecycle.h"
#include "shell/picture_animation.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_keys.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_ui.h"
#include "shell/saved_games.h"
#include "shell/sync.h"
#include "shell/transcript.h"

TerminalUi terminal;

namespace {

constexpr uint32_t CTRL_X = 24;
constexpr int32_t WHEEL_ROWS = 3;  // rows one notch of the wheel scrolls
// The wheel's notches, as curses reports them: buttons 4 (away from the player) and 5.
constexpr mmask_t WHEEL_BACK = BUTTON4_PRESSED;
constexpr mmask_t WHEEL_ON = BUTTON5_PRESSED;
constexpr int ESCAPE_DELAY_MS = 25;
// Button-event mouse tracking: motion is reported while a button is held, for dragging.
constexpr const char* DRAG_TRACKING_ON = "\033[?1002h";
constexpr const char* DRAG_TRACKING_OFF = "\033[?1002l";

// Signals that end the game as Ctrl+X does, the settings saved (installed
// before curses, which then leaves them to us).
constexpr int LEAVE_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT};
volatile sig_atomic_t leave_signal = 0;
sigset_t loop_mask;  // the signal mask while the loop waits: the resize and leave signals let through

void on_leave_signal(int) {
    leave_signal = 1;
    terminal_wake();
}

// Text above 127 goes out as UTF-8 whatever the environment's locale.
void use_utf8_locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "en_US.UTF-8");
}

// The resize and leave signals reach only this thread, and only while it waits:
// the game thread, started later, inherits them blocked.
void route_signals() {
    struct sigaction leave {};
    leave.sa_handler = on_leave_signal;
    sigemptyset(&leave.sa_mask);
    sigset_t routed;
    sigemptyset(&routed);
    sigaddset(&routed, SIGWINCH);
    for (int signal_number : LEAVE_SIGNALS) {
        sigaction(signal_number, &leave, nullptr);
        sigaddset(&routed, signal_number);
    }
    pthread_sigmask(SIG_BLOCK, &routed, &loop_mask);
    sigdelset(&loop_mask, SIGWINCH);
    for (int signal_number : LEAVE_SIGNALS) sigdelset(&loop_mask, signal_number);
}

// Back to the signals as they were, for the plain player.
void unroute_signals() {
    for (int signal_number : LEAVE_SIGNALS) signal(signal_number, SIG_DFL);
    pthread_sigmask(SIG_SETMASK, &loop_mask, nullptr);
}

SCREEN* screen = nullptr;

// False when this terminal cannot be driven (an unknown or dumb TERM); nothing has been drawn then.
bool start_curses() {
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return false;
    set_term(screen);
    if (tigetstr("cup") == nullptr || tigetstr("cup") == reinterpret_cast<char*>(-1)) {
        endwin();
        delscreen(screen);
        screen = nullptr;
        return false;
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(ESCAPE_DELAY_MS);
    for (const TerminalKeySequence& extra : TERMINAL_EXTRA_KEYS)
        if (key_defined(extra.sequence) == 0) define_key(extra.sequence, extra.key);
    if (has_colors() && start_color() == OK) {
        use_default_colors();
        const char* colour_term = std::getenv("COLORTERM");
        const bool true_colour = colour_term && (!std::strcmp(colour_term, "truecolor") || !std::strcmp(colour_term, "24bit"));
        terminal.colours = true_colour ? COLOUR_TRUE : COLORS >= 256 ? COLOUR_256 : COLOUR_8;
    }
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | REPORT_MOUSE_POSITION | WHEEL_BACK | WHEEL_ON, nullptr);
    mouseinterval(0);
    std::fputs(DRAG_TRACKING_ON, stdout);
    std::fflush(stdout);
    curs_set(0);
    terminal.curses_started = true;
    return true;
}

void stop_curses() {
    if (!terminal.curses_started) return;
    std::fputs(DRAG_TRACKING_OFF, stdout);
    std::fflush(stdout);
    endwin();
    delscreen(screen);
    screen = nullptr;
    terminal.curses_started = false;
}

// The wheel scrolls the text; every other report is the picture's.
void mouse_event() {
    MEVENT event;
    if (getmouse(&event) != OK) return;
    if (event.bstate & (WHEEL_BACK | WHEEL_ON)) {
        console_scroll(event.bstate & WHEEL_BACK ? WHEEL_ROWS : -WHEEL_ROWS);
        return;
    }
    terminal_overlay_mouse(event.x, event.y, event.bstate);
}

void main_screen_key(bool function_key, uint32_t value) {
    const TerminalKey key = terminal_key(function_key, value);
    ShellKey released = SHELL_KEY_OTHER;
    switch (key.kind) {
        case TERMINAL_KEY_CHAR: shell_char(key.character); break;
        case TERMINAL_KEY_SHELL:
            shell_key_pressed(key.key);
            released = key.key;
            break;
        case TERMINAL_KEY_COMMAND: terminal_command(key.command); break;
        case TERMINAL_KEY_HELP: shell_help(); break;
        case TERMINAL_KEY_MENU: terminal_dialog_open(terminal_menu_dialog()); break;
        case TERMINAL_KEY_PICTURE_TOGGLE: terminal_overlay_toggle(); break;
        case TERMINAL_KEY_PICTURE_MOVE: terminal_overlay_step(key.dx, key.dy); break;
        case TERMINAL_KEY_REDRAW:
            terminal.full_redraw = true;
            terminal.repaint_pending.store(1);
            break;
        case TERMINAL_KEY_RESIZE: shell_resize(); return;
        case TERMINAL_KEY_MOUSE: mouse_event(); return;
        case TERMINAL_KEY_OTHER: break;
    }
    // A terminal reports no key releases: each key is let go as soon as it is
    // pressed, so that every key releases a held page, and the one typed before
    // the page filled does not. (Looking back releases nothing.)
    if (!terminal.quit) shell_key_released(released);
    // A key that let a held page go takes "[more]" away, whether or not more text comes.
    terminal.repaint_pending.store(1);
}

void on_key(bool function_key, uint32_t value) {
    if (!function_key && value == CTRL_X && !terminal.dialogs.empty()) {
        // Leaves at once, from inside any dialog: they close first.
        terminal.exit_requested = true;
        terminal_dialogs_cancel_all();
        return;
    }
    if (terminal.dialogs.empty()) {
        main_screen_key(function_key, value);
        return;
    }
    if (function_key && value == KEY_RESIZE) {
        shell_resize();
    } else if (function_key && value == KEY_MOUSE) {
        MEVENT ignored;
        getmouse(&ignored);
    } else {
        terminal_dialog_key(*terminal.dialogs.back(), function_key, value);
    }
}

// --no-more: a held page is let go as soon as it fills.
void release_page() {
    for (int tries = 0; tries < 2 && shell_signals.page_full.load() != 0; ++tries) shell_key_released(SHELL_KEY_OTHER);
}

// Reads the keys that have come, as far as the first that closes a dialog or
// ends the game: the keys after it belong to whatever comes next. True when
// a key was read. Curses may hold keys already taken from the terminal, so
// this runs before every wait as well as after it.
bool read_keys() {
    // Bytes are made into characters here rather than by curses, which lets a
    // bad byte swallow the keys after it.
    static Utf8Reader typed;
    bool read = false;
    for (int key; (key = getch()) != ERR;) {
        read = true;
        const bool function_key = key >= KEY_MIN;
        char32_t character = 0;
        if (function_key) {
            typed = Utf8Reader{};
        } else if (!terminal_read_utf8(typed, static_cast<uint8_t>(key), &character)) {
            continue;
        }
        on_key(function_key, function_key ? static_cast<uint32_t>(key) : static_cast<uint32_t>(character));
        const bool closed = std::any_of(terminal.dialogs.begin(), terminal.dialogs.end(), [](const auto& d) { return d->done; });
        if (closed || terminal.quit || terminal.exit_requested) break;
    }
    return read;
}

// A game that could not be loaded: the player is told which and why.
void report_load_failure() {
    if (shell_signals.load_failed.exchange(0) == 0) return;
    const GameFileNames names = shell_game_files();
    const std::wstring text = std::wstring(names.game_path) + L": " + terminal_wide(game_load_error());
    terminal_dialog_open(terminal_message_dialog(L"Open failed", text));
}

void drain_wake() {
    char bytes[64];
    while (::read(terminal.wake_read, bytes, sizeof bytes) > 0) {
    }
}

// The animation's ticks come every ANIMATION_TICK_MS, counted from the first,
// so that keys and wake-ups in between neither hurry nor hold them back.
using Clock = std::chrono::steady_clock;
Clock::time_point next_tick{};

// The wait until the next tick; false when nothing plays.
bool animation_wait(timespec* wait) {
    if (!shell_animation_playing()) {
        next_tick = {};
        return false;
    }
    const Clock::time_point now = Clock::now();
    if (next_tick == Clock::time_point{}) next_tick = now + std::chrono::milliseconds(ANIMATION_TICK_MS);
    const auto left = std::max(Clock::duration::zero(), next_tick - now);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    wait->tv_sec = seconds.count();
    wait->tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count();
    return true;
}

void animation_tick() {
    const Clock::time_point now = Clock::now();
    if (now < next_tick) return;
    next_tick += std::chrono::milliseconds(ANIMATION_TICK_MS);
    // A player held up (a suspended terminal) starts counting again instead of catching up.
    if (next_tick <= now) next_tick = now + std::chrono::milliseconds(ANIMATION_TICK_MS);
    if (shell_animation_tick()) terminal.repaint_pending.store(1);
}

void close_wake() {
    ::close(terminal.wake_read);
    ::close(terminal.wake_write);
    terminal.wake_read = terminal.wake_write = -1;
}

}  // namespace

void terminal_wake() {
    if (terminal.wake_write < 0) return;
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] ssize_t ignored = ::write(terminal.wake_write, &byte, 1);
}

void terminal_pump() {
    if (leave_signal && !terminal.exit_requested) {
        terminal.exit_requested = true;
        terminal_dialogs_cancel_all();
    }
    terminal_handover_serve();
    report_load_failure();
    terminal_dialogs_collect();
    if (terminal.options.no_more) release_page();
    if (terminal.repaint_pending.load() != 0) terminal_paint();
    if (terminal.quit || terminal.exit_requested) return;
    // Keys before anything else, so that a game printing without a pause does not shut them out.
    if (read_keys() || terminal.repaint_pending.load() != 0) return;

    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal.wake_read, POLLIN, 0}};
    timespec until_tick{};
    const bool animating = animation_wait(&until_tick);
    const int ready = ppoll(fds, 2, animating ? &until_tick : nullptr, &loop_mask);
    if (animating) animation_tick();
    if (ready > 0 && (fds[1].revents & POLLIN)) drain_wake();
    if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
        // The terminal has gone: leave as Ctrl+X would.
        leave_signal = 1;
        return;
    }
    read_keys();
}

int terminal_run(const TerminalOptions& options) {
    terminal.options = options;
    terminal.ui_thread = std::this_thread::get_id();
    use_utf8_locale();
    // Before curses, which otherwise puts handlers of its own on the leave signals.
    route_signals();
    if (!start_curses()) {
        unroute_signals();
        return TERMINAL_UNAVAILABLE;
    }
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        stop_curses();
        std::perror("ombrice");
        return 1;
    }
    terminal.wake_read = wake[0];
    terminal.wake_write = wake[1];
    if (!options.transcript_path.empty() && !transcript_log_open(options.transcript_path.c_str())) {
        const int error = errno;
        stop_curses();
        close_wake();
        std::fprintf(stderr, "%s: %s\n", options.transcript_path.c_str(), std::strerror(error));
        return 1;
    }
    if (options.saves_folder.empty())
        saved_games_set_root(saved_games_user_root(std::getenv("XDG_DATA_HOME"), terminal_home_folder()).c_str());
    else
        saved_games_set_folder(options.saves_folder.c_str());

    shell_create();
    if (!shell_start()) {
        stop_curses();
        close_wake();
        return 16;
    }
    console.marks_commands = true;
    // The status row holds "[more]" and the scrolled-back mark, bar or none.
    console.keeps_status_row = true;
    shell_focus(true);
    terminal_paint();
    // Leaving at the question starts nothing: the game would overwrite the place it kept.
    const std::wstring game_path = terminal_wide(options.game_path);
    if (terminal_offer_resume(game_path)) shell_open_command_line(game_path.c_str());

    while (!terminal.quit) {
        if (terminal.exit_requested && terminal.nesting == 0) {
            terminal_dialogs_collect();
            terminal.exit_requested = false;
            shell_command(CMD_EXIT);
            continue;
        }
        terminal_pump();
    }

    // No request of the game thread waits for this thread any more: it is about
    // to wait for the game thread to end.
    terminal_handover_stop();
    // Before the console goes with the shell; what the game adds meanwhile is its prompt at most.
    transcript_log_close();
    shell_stop();
    stop_curses();
    close_wake();
    return terminal.quit_code;
}
