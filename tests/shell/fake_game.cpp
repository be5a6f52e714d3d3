/*
 * Stands in for the core with a small interpreter, so the game thread can be run against known
 * programs. shell_core_load picks a list of operations by file name, shell_core_run carries out
 * one of them per call, and text goes in and out through the host_* functions. The machine has no
 * lock, while the log has a mutex, and changes made through `record` wake whoever waits in
 * fake_game_wait.
 */
#include "fake_game.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "game/host.h"
#include "shell/core_calls.h"

namespace {

enum OpKind { PRINT, FLUSH, READ_LINE, END, JUMP };

// `character` matters to PRINT and `target` to JUMP. The order of the fields counts, because the
// programs are built with positional braces: a jump has to fill in a 0 for the character first.
struct Op {
    OpKind kind;
    char character = 0;
    size_t target = 0;
};

// The machine: touched only by the game thread, through the shell_core_* calls.
struct FakeMachine {
    std::vector<Op> program;
    size_t pc = 0;
    bool running = false;
};

FakeMachine machine_state;

std::mutex log_lock;
std::condition_variable log_changed;
FakeGameLog log_record;

// Runs `change` with the log locked, then wakes the waiters once the lock is free. The mutex is
// not recursive, so `change` must not call record or fake_game_log.
template <typename Change>
void record(Change change) {
    {
        std::lock_guard<std::mutex> hold(log_lock);
        change(log_record);
    }
    log_changed.notify_all();
}

void print(std::vector<Op>& program, const std::string& text) {
    for (char c : text) program.push_back({PRINT, c});
}

std::vector<Op> program_for(const std::string& path) {
    std::vector<Op> program;
    auto ends_with = [&](const char* tail) {
        std::string t(tail);
        return path.size() >= t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
    };
    if (ends_with("short.omb")) {
        print(program, "bye\n");
        program.push_back({END});
        return program;
    }
    if (ends_with("chatty.omb"))
        for (int k = 0; k < 25; ++k) print(program, "line " + std::to_string(k) + "\n");
    // The index the closing JUMP goes back to. It is 0 for a plain game; for chatty.omb it is 190,
    // after 10 lines of 7 characters and 15 of 8, so the numbered lines are printed once.
    size_t prompt = program.size();
    print(program, "> ");
    program.push_back({FLUSH});
    program.push_back({READ_LINE});
    print(program, "ok\n");
    program.push_back({JUMP, 0, prompt});
    return program;
}

// Collects a whole line within one operation, blocking in host_get_char. The program moves on only
// when the line is complete: an abandoned read leaves pc on READ_LINE, so another run without a
// stop would begin the read again.
void read_line() {
    record([](FakeGameLog& log) { ++log.reads_started; });
    std::string line;
    for (;;) {
        uint8_t c = host_get_char(1);
        if (c == HOST_INPUT_ABANDON) {
            // The service returns at once and the instruction ends; the thread stops the game.
            record([](FakeGameLog& log) { ++log.abandoned_reads; });
            return;
        }
        if (c == HOST_INPUT_UNDO) {
            // Replaces whatever had been typed so far, so the log shows the undo alone.
            line = "<undo>";
            break;
        }
        if (c == 10) break;
        line.push_back(static_cast<char>(c));
    }
    record([&](FakeGameLog& log) { log.lines.push_back(line); });
    ++machine_state.pc;
}

}  // namespace

uint8_t shell_core_load(const char* game_path, const char* picture_path, const char* hint_path) {
    std::string path = game_path ? game_path : "";
    record([&](FakeGameLog& log) {
        log.loads.push_back(path);
        log.picture_paths.push_back(picture_path ? picture_path : "<none>");
        log.hint_paths.push_back(hint_path ? hint_path : "<none>");
        log.reads_started = 0;
    });
    // Comes after the logging, so a refused load is still listed and still sets reads_started to
    // 0. The machine itself is left as it was.
    if (path.size() >= 8 && path.compare(path.size() - 8, 8, "fail.omb") == 0) return 0;
    machine_state.program = program_for(path);
    machine_state.pc = 0;
    machine_state.running = true;
    return 1;
}

void shell_core_unload() {
    machine_state.program.clear();
    machine_state.running = false;
    record([](FakeGameLog& log) { ++log.unloads; });
}

// One operation per call: the budget is an upper bound.
uint8_t shell_core_run(uint32_t) {
    FakeMachine& m = machine_state;
    // An unloaded machine ends here too, as unloading clears both the program and `running`.
    if (!m.running || m.pc >= m.program.size()) return 0;
    const Op op = m.program[m.pc];
    switch (op.kind) {
        case PRINT: host_put_char(static_cast<uint8_t>(op.character)); ++m.pc; break;
        case FLUSH: host_flush(); ++m.pc; break;
        case READ_LINE: read_line(); break;
        case END: host_flush(); m.running = false; break;
        case JUMP: m.pc = op.target; break;
    }
    return m.running ? 1 : 0;
}

void shell_core_stop() { machine_state.running = false; }
uint8_t shell_core_is_running() { return machine_state.running ? 1 : 0; }

// Writes the machine without a lock, so no game thread may be running a program at that moment.
void fake_game_reset() {
    machine_state = FakeMachine{};
    std::lock_guard<std::mutex> hold(log_lock);
    log_record = FakeGameLog{};
}

FakeGameLog fake_game_log() {
    std::lock_guard<std::mutex> hold(log_lock);
    return log_record;
}

// The condition is tested before the first wait, so a change that has already happened counts. It
// runs with log_lock held and must use the log it is given; calling fake_game_log from it would
// deadlock.
bool fake_game_wait(const std::function<bool(const FakeGameLog&)>& condition, int timeout_ms) {
    std::unique_lock<std::mutex> hold(log_lock);
    return log_changed.wait_for(hold, std::chrono::milliseconds(timeout_ms), [&] { return condition(log_record); });
}
