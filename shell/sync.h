#pragma once
// The synchronisation shared by the UI thread and the game thread: three
// auto-reset events, two locks and the counters and flags changed atomically.
//
// | Object             | Set or written by                          | Waited on or read by              |
// |--------------------|--------------------------------------------|-----------------------------------|
// | line_ready_event   | UI: Enter; shell_request_game              | game: input_get_char, line start  |
// | new_game_event     | UI: shell_request_game                     | game thread while idle            |
// | continue_event     | UI: the key that releases a full page      | game: console_commit_line         |
// | console_lock       | both: paragraphs, status row, scroll, counts |                                 |
// | picture_lock       | both: shown picture, bitmap, window re-creation, painting |                    |
// | new_game_requested | UI sets 1, game clears after loading       | game loop, input_get_char         |
// | game_running       | game: 1 after each batch, 0 after a stop   | shell_request_game                |
// | input_active       | game: 1 on a read, 0 on printing           | UI: painting, typing              |
// | lines_since_input  | game: +1 per row, 0 per line read; UI: 0 on release, recount on relayout | console_commit_line |
// | page_full          | game: +1 when a page is shown; UI: -1 on release | game before a commit; UI keys |
// | game_stopped       | game: at each load, and when a game ends   | UI: typing, front-ends' notes     |
// | load_failed        | game: 1 when a load fails; UI takes it     | front-ends that say why           |
//
// No code holds both locks at once, and no thread waits on an event while it
// holds a lock.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

// Once set, stays set until exactly one wait consumes it; setting it again changes nothing.
struct AutoResetEvent {
    std::mutex mutex;
    std::condition_variable changed;
    bool signalled = false;
};

void shell_event_set(AutoResetEvent& event);
void shell_event_wait(AutoResetEvent& event);
// Consumes a pending signal without waiting; used to drop a release that belongs to an older page.
void shell_event_reset(AutoResetEvent& event);

// What became of the game the thread was given last.
enum GameStopped : int32_t {
    GAME_PLAYING = 0,     // loaded and running, or none given yet
    GAME_ENDED = 1,       // it ended by itself (the player quit it, or won)
    GAME_NOT_LOADED = 2,  // it could not be loaded (the loader says why)
};

struct ShellSignals {
    AutoResetEvent line_ready_event;
    AutoResetEvent new_game_event;
    AutoResetEvent continue_event;
    std::mutex console_lock;
    std::mutex picture_lock;
    std::atomic<int32_t> new_game_requested{0};
    std::atomic<int32_t> game_running{0};
    std::atomic<int32_t> input_active{0};
    std::atomic<int32_t> lines_since_input{0};
    std::atomic<int32_t> page_full{0};
    std::atomic<int32_t> game_stopped{GAME_PLAYING};
    std::atomic<int32_t> load_failed{0};
    // Set once at shutdown so that no wait of the game thread outlives the shell.
    std::atomic<int32_t> quit_requested{0};
};

extern ShellSignals shell_signals;

// Events not signalled, counters 0. Only while no game thread runs.
void shell_reset_signals();
