/*
 * Runs the game one instruction at a time when reports, a trace or the debugger ask for it, and
 * passes diagnostic lines on at a limited rate. debug_run picks between vm_run and step_watched,
 * which wraps vm_step with the debugger's check, the trace and the count of instructions since the
 * last input. Reports from either thread go through debug_report and emit to a sink, to standard
 * error or to a held list. debug_start sets up the symbols and the trace in `state`, and
 * debug_finish writes out what is left and closes the trace.
 */
#include "debug/diagnostics.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <vector>

#include "debug/debugger.h"
#include "debug/trace.h"
#include "vm/dispatch.h"
#include "vm/machine.h"

namespace {

using Clock = std::chrono::steady_clock;

// Lines kept while the screen is the full-screen player's.
constexpr size_t HELD_LINES = 200;

// The fields after `lock` are used only while it is held. The ones before it are used without it,
// so apart from the two atomics they belong to the thread that runs the game.
struct Diagnostics {
    // Set on the UI thread by the window players' setting, read by the game thread.
    std::atomic<bool> debug{false};
    std::optional<SymbolMap> symbols;
    TraceState trace;
    // The instruction being run, for the fault reports (pictures may report from the UI thread).
    std::atomic<uint32_t> pc{0};
    uint32_t since_input = 0;
    bool runaway_reported = false;

    // Reports: shared with the UI thread, whose pictures may report too.
    std::mutex lock;
    bool hold = false;
    DebugReportSink sink = nullptr;
    std::vector<std::string> held;
    Clock::time_point window_start{};
    uint32_t shown_in_window = 0;
    uint64_t not_shown = 0;
};

Diagnostics state;

// The caller holds state.lock. The sink is called under it too, so a sink must not call
// debug_report, which would wait for the same lock. Once the held list is full, later lines are
// dropped and the earliest stay.
void emit(const std::string& line) {
    if (state.sink) {
        state.sink(line);
        return;
    }
    if (!state.hold) {
        std::fprintf(stderr, "ombrice: %s\n", line.c_str());
        return;
    }
    if (state.held.size() < HELD_LINES) state.held.push_back(line);
}

// Needs state.lock held. It writes through emit and not debug_report, so the line about the count
// is not itself limited or counted.
void emit_not_shown() {
    if (state.not_shown == 0) return;
    emit(std::to_string(state.not_shown) + " more report" + (state.not_shown == 1 ? "" : "s") + " not shown");
    state.not_shown = 0;
}

uint32_t word_at(uint32_t pc) {
    // Subtracting after the first test cannot wrap, while pc + 2 could near the top of the range.
    // With one byte left there is no whole word, and the result is 0.
    return pc < machine.memory_size && machine.memory_size - pc >= 2 ? read_be16(machine.memory + pc) : 0;
}

bool read_file(const std::string& path, std::string* text, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read: " + std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return true;
}

// One instruction, watched.
void step_watched() {
    // Kept from before the step, because vm_step moves machine.pc and the trace needs the address
    // where the instruction began.
    const uint32_t pc = machine.pc;
    if (debugger_attached()) {
        debugger_before_step();
        // The debugger's prompt may have ended the game at the end of input; then the instruction
        // must not run.
        if (!machine.running) return;
    }
    state.pc.store(pc, std::memory_order_relaxed);
    const bool traced = trace_wants(state.trace, pc);
    if (traced) trace_before();
    vm_step();
    if (traced) trace_after(state.trace, pc);
    const bool debug = state.debug.load(std::memory_order_relaxed);
    // Counts only while reports are on. The flag lets a long run be told once, until
    // debug_input_reached clears it.
    if (debug && ++state.since_input >= DEBUG_RUNAWAY_INSTRUCTIONS && !state.runaway_reported) {
        state.runaway_reported = true;
        const std::string why = std::to_string(DEBUG_RUNAWAY_INSTRUCTIONS) +
                                " instructions have run since the game last asked for input; now at pc " +
                                symbol_describe(machine.pc, debug_symbols());
        debug_report(why);
        if (debugger_attached()) debugger_stop(why);
    }
}

// The trace counts only while it has lines left, so a finished trace lets the game go back to
// vm_run.
bool stepping() {
    return state.debug.load(std::memory_order_relaxed) || debugger_attached() ||
           (state.trace.file && state.trace.left > 0);
}

}  // namespace

bool debug_start(const DebugOptions& options, std::string* error) {
    // Closes the trace of an earlier start before its symbols, which the trace points to, are
    // reset below.
    debug_finish();
    state.debug.store(options.debug);
    state.symbols.reset();
    state.since_input = 0;
    state.runaway_reported = false;
    if (!options.symbols_path.empty()) {
        std::string text;
        if (!read_file(options.symbols_path, &text, error)) return false;
        int bad_line = 0;
        if (!symbol_map_read(text, state.symbols.emplace(), bad_line)) {
            *error = options.symbols_path + ":" + std::to_string(bad_line) + ": " + SYMBOL_LINE_EXPECTED;
            state.symbols.reset();
            return false;
        }
    }
    state.trace = TraceState{};
    // The symbols are read before this point, so that both the trace and the name in --trace-from
    // can use them.
    state.trace.symbols = debug_symbols();
    if (!options.trace_from.empty()) {
        std::string message;
        if (!symbol_value(options.trace_from, debug_symbols(), state.trace.from, message)) {
            *error = "--trace-from '" + options.trace_from + "': " + message;
            return false;
        }
        state.trace.waiting = true;
    }
    if (!options.trace_path.empty()) {
        state.trace.file = std::fopen(options.trace_path.c_str(), "w");
        if (!state.trace.file) {
            *error = options.trace_path + ": cannot write: " + std::strerror(errno);
            return false;
        }
        state.trace.left = options.trace_count ? options.trace_count : DEBUG_TRACE_COUNT;
    }
    return true;
}

void debug_finish() {
    {
        std::lock_guard<std::mutex> guard(state.lock);
        // Comes before the held lines are written, since with reports on hold the count is itself
        // added to that list.
        emit_not_shown();
        for (const std::string& line : state.held) std::fprintf(stderr, "ombrice: %s\n", line.c_str());
        state.held.clear();
        state.shown_in_window = 0;
        state.window_start = {};
    }
    if (state.trace.file) std::fclose(state.trace.file);
    state.trace = TraceState{};
}

void debug_hold_reports(bool hold) {
    std::lock_guard<std::mutex> guard(state.lock);
    state.hold = hold;
}

void debug_set_reporting(bool on, DebugReportSink sink) {
    {
        std::lock_guard<std::mutex> guard(state.lock);
        state.sink = sink;
    }
    state.debug.store(on);
}

uint8_t debug_run(uint32_t budget) {
    // With nothing to watch, the whole budget goes to vm_run.
    if (!stepping()) return vm_run(budget);
    for (uint32_t i = 0; i < budget && machine.running; ++i) {
        // Read before the step: afterwards pc has moved on, and the word that tells a service trap
        // would be that of the next instruction.
        const uint32_t word = word_at(machine.pc);
        step_watched();
        // As vm_run: the host may have a request to look at after a service,
        // and sees the machine at the checkpoint before it runs.
        if (vm_is_service_trap(static_cast<uint16_t>(word)) || machine.pc == machine.checkpoint_pc) break;
        // The trace may just have written its last line; ending the batch lets the next call use
        // vm_run.
        if (!stepping()) break;
    }
    return machine.running;
}

bool debug_reports_faults() { return state.debug.load(std::memory_order_relaxed); }

void debug_fault(const char* message) {
    // Uses the stored pc and not machine.pc, which may have moved past the start of the
    // instruction by the time it reports a fault.
    const uint32_t pc = state.pc.load(std::memory_order_relaxed);
    char where[48];
    std::snprintf(where, sizeof where, "pc 0x%08X, word 0x%04X: ", pc, word_at(pc));
    debug_report(where + std::string(message));
}

void debug_input_reached() {
    state.since_input = 0;
    state.runaway_reported = false;
    // The count of a burst is told before the game waits, not at the next fault.
    if (!state.debug.load(std::memory_order_relaxed)) return;
    std::lock_guard<std::mutex> guard(state.lock);
    emit_not_shown();
}

// Points into `state`, so the result is good only until the next debug_start resets the symbols.
const SymbolMap* debug_symbols() { return state.symbols ? &*state.symbols : nullptr; }

void debug_report(const std::string& line) {
    std::lock_guard<std::mutex> guard(state.lock);
    const Clock::time_point now = Clock::now();
    // A window opens with the first report that comes a second or more after the last one opened.
    // Of 12 reports in one window 5 are shown and 7 counted; the next window then begins with "7
    // more reports not shown".
    if (now - state.window_start >= std::chrono::seconds(1)) {
        emit_not_shown();
        state.window_start = now;
        state.shown_in_window = 0;
    }
    if (state.shown_in_window >= DEBUG_REPORTS_PER_SECOND) {
        ++state.not_shown;
        return;
    }
    ++state.shown_in_window;
    emit(line);
}
