#pragma once
// The players' diagnostics for authors (--debug, --trace): the core's fault
// reports with the pc and the instruction word, a game that runs on without
// asking for input, and one line per instruction into a trace file. With none
// of them asked for, the game runs in vm_run's batches as ever; with any, it
// runs one vm_step at a time, so that each instruction's address is known.
#include <cstdint>
#include <string>

#include "debug/symbol_map.h"

struct DebugOptions {
    bool debug = false;           // --debug: report faults and runaway code
    std::string trace_path;       // --trace FILE
    uint32_t trace_count = 0;     // --trace-count N; 0: DEBUG_TRACE_COUNT
    std::string trace_from;       // --trace-from SYMBOL|ADDR: the trace starts there
    std::string symbols_path;     // --symbols MAP
};

inline constexpr uint32_t DEBUG_TRACE_COUNT = 10000;
// Instructions without a request for input after which --debug says so.
inline constexpr uint32_t DEBUG_RUNAWAY_INSTRUCTIONS = 1000000;
// Reports shown in one second; the rest are counted.
inline constexpr uint32_t DEBUG_REPORTS_PER_SECOND = 5;

// Reads the symbols and opens the trace. False with `error` set to one line
// naming the file or option and the reason.
bool debug_start(const DebugOptions& options, std::string* error);
// Counts the reports not shown, writes the ones held back, closes the trace.
void debug_finish();

// Where reports go: standard error, or (while a full-screen player owns the
// terminal) held until debug_finish.
void debug_hold_reports(bool hold);

// Runs up to `budget` instructions as vm_run does: a batch ends after a
// service trap and before the checkpoint. Returns `running`.
uint8_t debug_run(uint32_t budget);

// The host's host_error and host_get_char report here first.
bool debug_reports_faults();
void debug_fault(const char* message);
void debug_input_reached();

// The symbols that --symbols read, or nullptr.
const SymbolMap* debug_symbols();

// One line of diagnostics, "ombrice: " before it, through the rate limit.
void debug_report(const std::string& line);
