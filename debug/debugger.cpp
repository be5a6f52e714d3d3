/*
 * Stops the game at breakpoints or after a counted number of instructions, and runs typed commands
 * while it stands still. The stepping loop calls debugger_before_step ahead of an instruction;
 * when that decides to stop, debugger_stop prints the current instruction and reads commands until
 * one lets the game run on. run_command serves both that prompt and lines typed at the game's own
 * prompt. All state sits in the one `debugger` object, whose console is empty until
 * debugger_attach fills it, so attaching has to come first.
 */
#include "debug/debugger.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "debug/diagnostics.h"
#include "debug/disasm.h"
#include "game/dictionary_format.h"
#include "game/text.h"
#include "game/walks.h"
#include "vm/machine.h"

namespace {

struct Debugger {
    bool attached = false;
    DebuggerConsole console{};
    // Matched against the exact pc, so an address in the middle of an instruction does not stop a
    // game that runs past it.
    std::set<uint32_t> breakpoints;
    bool counting = false;  // a step: stop when `to_run` reaches 0
    // Instructions still to start before the stop; it has a meaning only while `counting` is set.
    uint32_t to_run = 0;
    bool resumed = false;    // the instruction at `resumed_at` runs before a breakpoint there counts again
    uint32_t resumed_at = 0;
    bool stopped = false;
};

Debugger debugger;

// Most lines a command writes, and most bytes a memory dump shows.
constexpr uint32_t MOST_INSTRUCTIONS = 200;
constexpr uint32_t MOST_BYTES = 4096;
// Bytes read for one dictionary entry at most, so that the loop ends even where no end flag turns
// up.
constexpr uint32_t LONGEST_WORD = 64;

void say(const std::string& text) { debugger.console.write(text); }

// `digits` is the least width, filled with zeros; a 32-bit value needs 8 digits at most, which the
// buffer holds.
std::string hex(uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// Only spaces separate words. Runs of them give no empty words, so a blank line yields an empty
// list.
std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Takes a number or a symbol's name. On failure the reason has already been written, so callers
// give up without a message of their own.
bool value_of(const std::string& text, uint32_t& value) {
    std::string message;
    if (symbol_value(text, debug_symbols(), value, message)) return true;
    say(message + "\n");
    return false;
}

// `size` is set on both paths, because the listing loop in run_command adds it to reach the next
// instruction. Outside memory it is 2, so a listing still moves on there.
std::string instruction_line(uint32_t address, uint32_t* size) {
    const SymbolMap* symbols = debug_symbols();
    std::string line;
    if (const char* label = symbol_label(symbols, address)) line += std::string(label) + ":\n";
    line += (address == machine.pc ? "=> " : "   ") + hex(address, 8) + "  ";
    if (address >= machine.memory_size) {
        *size = 2;
        return line + "(outside memory)\n";
    }
    DisasmInstruction instruction =
        disasm_instruction(machine.memory, machine.memory_size, address, machine.version, symbols);
    *size = instruction.size;
    line += instruction.text;
    if (!instruction.comment.empty()) line += "    | " + instruction.comment;
    return line + "\n";
}

void show_registers() {
    std::string out;
    // Registers 0 to 7 are the d registers and 8 to 15 the a registers: n = 13 prints as a5. A row
    // ends when n % 4 is 3, which gives four rows of four.
    for (uint32_t n = 0; n < 16; ++n) {
        out += std::string(n < 8 ? "d" : "a") + std::to_string(n & 7) + " " + hex(read_be32(vm_register_bytes(n)), 8);
        out += (n % 4 == 3) ? "\n" : "  ";
    }
    out += "pc " + symbol_describe(machine.pc, debug_symbols()) + "  N" + (machine.flag_n ? "1" : "0") + " Z" +
           (machine.flag_z ? "1" : "0") + " V" + (machine.flag_v ? "1" : "0") + " C" + (machine.flag_c ? "1" : "0") +
           "  count " + std::to_string(machine.instruction_count) + "\n";
    say(out);
}

void show_memory(uint32_t address, uint32_t count) {
    std::string out;
    for (uint32_t row = 0; row < count; row += 16) {
        std::string bytes, letters;
        for (uint32_t i = row; i < row + 16 && i < count; ++i) {
            const uint32_t at = address + i;
            // The sum can wrap past 0xFFFFFFFF, and a wrapped `at` is smaller than `address`.
            // Without the first test the dump would go on with the bottom of memory as if it
            // followed.
            if (at < address || at >= machine.memory_size) {
                bytes += " --";
                letters += ' ';
                continue;
            }
            const uint8_t b = machine.memory[at];
            bytes += " " + hex(b, 2);
            letters += (b >= 32 && b < 127) ? static_cast<char>(b) : '.';
        }
        // A cell is three characters wide, also the " --" ones, so a short row can be filled up to
        // keep the letters in their column: 4 bytes take 12 characters and get 36 spaces.
        out += hex(address + row, 8) + " " + bytes + std::string((16 - (bytes.size() / 3)) * 3, ' ') + "  |" + letters +
               "|\n";
    }
    say(out);
}

void show_text(uint32_t number) {
    const TextSource text = game_text();
    TextCursor cursor;
    // The range is tested before the cast, which would otherwise turn 0x10001 into string 1.
    if (number > 0xFFFF || !text_string_start(text, static_cast<uint16_t>(number), &cursor)) {
        say("no string " + std::to_string(number) + " in the game's text\n");
        return;
    }
    std::string out;
    bool ran_out = false;
    // The bound ends the loop even when no zero character comes.
    for (uint32_t i = 0; i < 4096; ++i) {
        const uint8_t c = text_next_char(text, cursor, &ran_out);
        if (c == 0) break;
        out.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
    }
    say("string " + std::to_string(number) + ": \"" + out + "\"" + (ran_out ? " (runs out of the text)" : "") + "\n");
}

// The position is a byte offset, not the number of a word, so one in the middle of a word shows
// the rest of that word. The section is found by counting the section ends that lie before it.
void show_word(uint32_t position) {
    if (position > 0xFFFF) {
        say("dictionary positions are below 0x10000\n");
        return;
    }
    int section = 0;
    for (uint32_t p = 0; p < position; ++p) {
        const uint8_t b = game_dictionary_byte(static_cast<uint16_t>(p));
        if (b == DICTIONARY_END) break;
        if (b == DICTIONARY_SECTION_END) ++section;
    }
    std::string entry;
    for (uint32_t p = position; p < position + LONGEST_WORD; ++p) {
        const uint8_t b = game_dictionary_byte(static_cast<uint16_t>(p));
        if (b == DICTIONARY_END || b == DICTIONARY_SECTION_END) {
            // Only a position that stands on a marker itself gets this text; a marker met after
            // some characters just ends the entry.
            if (entry.empty()) entry = b == DICTIONARY_END ? "(the end of the dictionary)" : "(the end of a section)";
            break;
        }
        const uint8_t c = b & 0x7F;
        // The character is added before its flag is tested, since the flag sits on the last
        // character and not after it.
        entry.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
        if (b & DICTIONARY_LAST_CHARACTER) break;
    }
    say("dictionary 0x" + hex(position, 4) + ", section " + std::to_string(section) + ": \"" + entry + "\"\n");
}

// Runs one command; true when the game is to run on.
bool run_command(std::string_view line) {
    std::vector<std::string> w = words_of(line);
    // A blank line does nothing; at the stop prompt it just brings the prompt back.
    if (w.empty()) return false;
    const std::string& name = w[0];
    auto is = [&](const char* full, const char* brief) { return name == full || name == brief; };
    uint32_t a = 0, b = 0;
    if (is("help", "h") || name == "?") {
        say(debugger.console.help);
    } else if (is("break", "b")) {
        if (w.size() < 2) {
            if (debugger.breakpoints.empty()) say("no breakpoints\n");
            for (uint32_t at : debugger.breakpoints) say("breakpoint at " + symbol_describe(at, debug_symbols()) + "\n");
        } else if (value_of(w[1], a)) {
            debugger.breakpoints.insert(a);
            say("breakpoint at " + symbol_describe(a, debug_symbols()) + "\n");
        }
    } else if (is("delete", "del")) {
        if (w.size() < 2) {
            debugger.breakpoints.clear();
            say("no breakpoints\n");
        } else if (value_of(w[1], a)) {
            say(debugger.breakpoints.erase(a) ? "deleted\n" : "no breakpoint there\n");
        }
    } else if (is("step", "s")) {
        // A bad count returns before `counting` is touched, so a failed step leaves everything as
        // it was.
        if (w.size() >= 2 && !value_of(w[1], a)) return false;
        debugger.counting = true;
        // `step` and `step 0` both run one instruction.
        debugger.to_run = w.size() >= 2 && a > 0 ? a : 1;
        return true;
    } else if (is("continue", "c")) {
        // Drops a count set by an earlier step at the game's prompt, which would otherwise still
        // stop the game.
        debugger.counting = false;
        return true;
    } else if (is("registers", "r")) {
        show_registers();
    } else if (is("memory", "m")) {
        if (w.size() < 2) {
            say("memory needs an address\n");
        } else if (value_of(w[1], a) && (w.size() < 3 || value_of(w[2], b))) {
            // Without a count 64 bytes are shown; a larger count than MOST_BYTES is cut to it, so
            // `m 0x100 0x5000` shows 4096.
            show_memory(a, w.size() < 3 ? 64 : b < MOST_BYTES ? b : MOST_BYTES);
        }
    } else if (is("disassemble", "d")) {
        a = machine.pc;
        b = 8;
        if (w.size() >= 2 && !value_of(w[1], a)) return false;
        if (w.size() >= 3 && !value_of(w[2], b)) return false;
        std::string out;
        // Each address follows from the size of the instruction before it, so the listing depends
        // on starting at the first byte of an instruction.
        for (uint32_t i = 0, at = a; i < b && i < MOST_INSTRUCTIONS; ++i) {
            uint32_t size = 2;
            out += instruction_line(at, &size);
            at += size;
        }
        say(out);
    } else if (is("text", "t")) {
        if (w.size() < 2) say("text needs a string number\n");
        else if (value_of(w[1], a)) show_text(a);
    } else if (is("word", "w")) {
        if (w.size() < 2) say("word needs a dictionary position\n");
        else if (value_of(w[1], a)) show_word(a);
    } else {
        say("unknown debugger command '" + name + "'; #help lists them\n");
    }
    return false;
}

std::string_view without_prefix(std::string_view line) {
    if (!line.empty() && line[0] == '#') line.remove_prefix(1);
    return line;
}

}  // namespace

// Attaching again forgets the breakpoints and any step under way. Only the pointer to the help
// text is copied, so that text has to outlive the debugger.
void debugger_attach(const DebuggerConsole& console) {
    debugger = Debugger{};
    debugger.console = console;
    debugger.attached = true;
}

bool debugger_attached() { return debugger.attached; }

bool debugger_is_command(std::string_view line) {
    // The test is on the start of the line, so "#undo 2" goes to the game as well.
    return debugger.attached && !line.empty() && line[0] == '#' && line.rfind("#undo", 0) != 0;
}

// The result is dropped because there is no prompt loop to leave here; a step only sets the count
// that debugger_before_step looks at later.
void debugger_command(std::string_view line) { run_command(without_prefix(line)); }

void debugger_stop(const std::string& why) {
    if (debugger.stopped) return;
    debugger.stopped = true;
    // A breakpoint met in the middle of `step 100` thus cancels the rest of the count.
    debugger.counting = false;
    uint32_t size = 2;
    say(why + "\n" + instruction_line(machine.pc, &size));
    for (;;) {
        say("debug> ");
        std::string line;
        if (!debugger.console.read_line(&line)) {
            // The loop is left as if the game were to run on, but step_watched looks at
            // machine.running before it runs the instruction.
            vm_stop();
            break;
        }
        if (run_command(without_prefix(line))) break;
    }
    debugger.stopped = false;
    debugger.resumed = true;
    // A runaway stop comes after an instruction has run, so the next debugger_before_step sees
    // this same pc. The mark keeps a breakpoint there from stopping the game twice in a row.
    debugger.resumed_at = machine.pc;
}

void debugger_before_step() {
    const uint32_t pc = machine.pc;
    const bool resuming = debugger.resumed && pc == debugger.resumed_at;
    debugger.resumed = false;
    // The count is tested here and lowered at the end. `step 2` sets 2, which falls to 1 and then
    // to 0 as the two instructions start; the third call finds 0 and stops.
    if (debugger.counting && debugger.to_run == 0)
        debugger_stop("stepped");
    else if (!resuming && debugger.breakpoints.count(pc))
        debugger_stop("breakpoint at " + symbol_describe(pc, debug_symbols()));
    // The instruction about to run is the first of a step just asked for.
    if (debugger.counting && debugger.to_run > 0) --debugger.to_run;
}
