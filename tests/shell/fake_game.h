#pragma once
// A scripted game that the game thread runs in place of the core. Each step is
// one "instruction": printing one character, flushing, or reading a whole line
// through host_get_char as the line-input service does. The program depends
// on the file name:
//   ...fail.omb    does not load
//   ...chatty.omb  prints 25 numbered lines, then prompts
//   ...short.omb   prints one line and ends by itself
//   anything else  prompts "> " and answers every line with "ok"
#include <functional>
#include <string>
#include <vector>

struct FakeGameLog {
    std::vector<std::string> loads;  // game paths, in the order they were loaded
    std::vector<std::string> picture_paths;
    std::vector<std::string> hint_paths;
    int unloads = 0;
    int abandoned_reads = 0;  // reads that got the stop value
    int reads_started = 0;    // line reads begun by the game loaded last
    std::vector<std::string> lines;  // lines the games read; "<undo>" for an undo request
};

void fake_game_reset();

// A copy of the log as it stands.
FakeGameLog fake_game_log();

// Waits until `condition` holds for the log (checked on every change); false after the time-out.
bool fake_game_wait(const std::function<bool(const FakeGameLog&)>& condition, int timeout_ms = 5000);
