/*
 * Writes a line to the trace file for an instruction, with the registers and flags it changed. For
 * each instruction the caller asks trace_wants and, if it says yes, calls trace_before, runs the
 * instruction and calls trace_after. The two share the snapshot in `before`, so they work only as
 * a pair around a single step.
 */
#include "debug/trace.h"

#include <cstring>
#include <string>

#include "debug/disasm.h"
#include "vm/machine.h"

namespace {

// The registers and flags before the traced instruction ran.
struct Before {
    uint8_t registers[16][4];
    uint8_t flags[4];
};
Before before;

void flags_of(uint8_t flags[4]) {
    flags[0] = machine.flag_n;
    flags[1] = machine.flag_z;
    flags[2] = machine.flag_v;
    flags[3] = machine.flag_c;
}

std::string changes() {
    std::string out;
    char item[24];
    for (uint32_t n = 0; n < 16; ++n) {
        // Compared as bytes in the machine's order; read_be32 turns them into a number only for
        // printing.
        const uint8_t* now = vm_register_bytes(n);
        if (std::memcmp(now, before.registers[n], 4) == 0) continue;
        std::snprintf(item, sizeof item, " %c%u=%08X", n < 8 ? 'd' : 'a', n & 7, read_be32(now));
        out += item;
    }
    uint8_t flags[4];
    flags_of(flags);
    static const char NAMES[4] = {'N', 'Z', 'V', 'C'};
    for (int i = 0; i < 4; ++i) {
        if (flags[i] == before.flags[i]) continue;
        std::snprintf(item, sizeof item, " %c=%d", NAMES[i], flags[i] ? 1 : 0);
        out += item;
    }
    return out;
}

}  // namespace

bool trace_wants(TraceState& trace, uint32_t pc) {
    if (!trace.file || trace.left == 0) return false;
    if (trace.waiting && pc != trace.from) return false;
    // Once the start has been reached the wait is over for good, and later instructions are traced
    // wherever pc goes.
    trace.waiting = false;
    return true;
}

void trace_before() {
    // Copies all 64 bytes from register 0 on, which relies on the 16 registers lying one after
    // another in memory.
    std::memcpy(before.registers, vm_register_bytes(0), sizeof before.registers);
    flags_of(before.flags);
}

void trace_after(TraceState& trace, uint32_t pc) {
    const bool inside = pc < machine.memory_size && machine.memory_size - pc >= 2;
    const uint32_t word = inside ? read_be16(machine.memory + pc) : 0;
    std::string text = inside ? disasm_instruction(machine.memory, machine.memory_size, pc, machine.version,
                                                   trace.symbols).text
                              : "(outside memory)";
    if (const char* label = symbol_label(trace.symbols, pc)) std::fprintf(trace.file, "%s:\n", label);
    const std::string changed = changes();
    if (changed.empty())
        std::fprintf(trace.file, "%08X  %04X  %s\n", pc, word, text.c_str());
    else
        std::fprintf(trace.file, "%08X  %04X  %-32s%s\n", pc, word, text.c_str(), changed.c_str());
    if (--trace.left == 0) {
        std::fputs("(the trace ends here: its count is reached)\n", trace.file);
        // The file stays open until debug_finish, so without the flush its last lines could sit in
        // the buffer while the game plays on.
        std::fflush(trace.file);
    }
}
