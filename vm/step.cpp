// One instruction and a batch of them: checkpoint, count, fetch, dispatch.
// Also the two ways out of the machine that belong to the step itself,
// service traps and the version-dependent line-F opcodes, and the tables
// generated from the dispatch rows when the program starts.
#include <array>

#include "vm/byte_order.h"
#include "vm/config.h"
#include "vm/dispatch.h"
#include "vm/forms.h"
#include "vm/hooks.h"
#include "vm/machine.h"

VmForm vm_dispatch_forms[0x10000];

namespace {

// What an opcode that no row selects runs: a hole in the list, which the
// dispatch tests refuse.
void without_row(uint32_t, VmFormCursor& at) {
    machine.pc = at.pc;
    vm_hook_fault("opcode without a dispatch row");
}

constexpr uint8_t NO_ROW = 0xFF;
static_assert(DISPATCH_ROW_COUNT < NO_ROW);

// Fills vm_dispatch_forms and gives the row of every opcode. For each H, the
// rows whose H test holds, in list order; the first of them whose L test
// holds decides. Built at start-up: it takes well under a millisecond, and a
// compiler would need more steps than it allows by default.
std::array<uint8_t, 0x10000> build_dispatch_tables() {
    std::array<uint8_t, 0x10000> row_of{};
    for (uint32_t h = 0; h < 0x100; ++h) {
        std::array<uint8_t, DISPATCH_ROW_COUNT> rows{};
        size_t row_count = 0;
        for (size_t row = 0; row < DISPATCH_ROW_COUNT; ++row) {
            if (high_matches(DISPATCH_ROWS[row].high, static_cast<uint8_t>(h))) rows[row_count++] = static_cast<uint8_t>(row);
        }
        for (uint32_t l = 0; l < 0x100; ++l) {
            const uint32_t opcode = (h << 8) | l;
            size_t i = 0;
            while (i < row_count && !low_matches(DISPATCH_ROWS[rows[i]].low, static_cast<uint8_t>(l))) ++i;
            const bool found = i < row_count;
            row_of[opcode] = found ? rows[i] : NO_ROW;
            vm_dispatch_forms[vm_word_of_opcode(opcode)] =
                found ? DISPATCH_ROWS[rows[i]].instruction(static_cast<uint16_t>(opcode)) : vm_form_of<without_row>();
        }
    }
    return row_of;
}

const std::array<uint8_t, 0x10000> DISPATCH_ROW_OF = build_dispatch_tables();

// The step with everything the common case leaves out: the undo snapshot and
// an instruction word outside the image, which wraps or is reported.
[[gnu::noinline]] uint8_t step_carefully() {
    MachineState& m = machine;
    // The snapshot sees the turn before its first instruction runs or counts.
    if (m.pc == m.checkpoint_pc) vm_hook_checkpoint();
    ++m.instruction_count;
    const uint32_t word = vm_form_fetch_word(vm_translate(m.pc));
    return vm_dispatch_forms[word](word, m.pc + 2, 0);
}

// One instruction; returns whether a batch may go on with the next one.
[[gnu::always_inline]] inline uint8_t step_once() {
    MachineState& m = machine;
    const uint32_t pc = m.pc;
    if (pc == m.checkpoint_pc || pc >= m.memory_size) [[unlikely]] return step_carefully();
    ++m.instruction_count;
    const uint32_t word = vm_form_fetch_word(m.memory + pc);
    return vm_dispatch_forms[word](word, pc + 2, 0);
}

// The service picks its number from opcode_low; whatever it changes stands.
// It ends a batch: the host may have a request to look at, one that came
// while the service waited for input.
uint8_t service_trap(uint32_t, uint32_t pc, uint32_t) {
    machine.pc = pc;
    vm_hook_service_trap();
    return 0;
}

void line_f(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    m.pc = at.pc;
    if (m.version == 0) {
        // The oldest games print the low byte of D1 this way.
        vm_hook_print(m.data_regs[1][3]);
        return;
    }
    const uint32_t high = vm_opcode_field<8, 8>(word);
    const uint32_t k = ((high & 0x07) << 8) | vm_opcode_low_byte(word);
    if (m.version == 1 || k < m.line_f_direct_limit) {
        vm_form_push_long(at.pc, at);
        m.pc = m.line_f_call_address;
        return;
    }
    // Bit 11 clear calls, set jumps; both use entry k, counted down from the top
    // of the 4 KiB table, each entry an offset from its own address.
    if (!(high & 0x08)) vm_form_push_long(at.pc, at);
    const uint32_t entry = (m.line_f_table_base + 0x0FFEu - 2 * k) & 0xFFFF;
    m.pc = entry + vm_sign_extend_word(read_be16(vm_form_translate(entry, at)));
}

}  // namespace

const DispatchRow* vm_dispatch_row(uint16_t opcode) {
    const uint8_t row = DISPATCH_ROW_OF[opcode];
    return row == NO_ROW ? nullptr : &DISPATCH_ROWS[row];
}

bool vm_is_service_trap(uint16_t opcode) {
    const DispatchRow* row = vm_dispatch_row(opcode);
    return row != nullptr && row->instruction == vm_op_service_trap;
}

[[gnu::noinline]] uint8_t vm_form_report_outside(uint32_t count) {
    for (; count > 0; --count) vm_translate_outside();
    return machine.running;
}

VmForm vm_op_service_trap(uint16_t) { return service_trap; }

VmForm vm_op_line_f(uint16_t) { return vm_form_of<line_f>(); }

uint8_t vm_step() {
    if (!machine.running) return 0;
    step_once();
    return machine.running;
}

// The same step as vm_step's, written out so that a batch can stop before the
// checkpoint: its host then sees the machine as it stands there (the page
// autosaves the flags of that moment). A batch that begins there runs it.
uint8_t vm_run(uint32_t budget) {
    MachineState& m = machine;
    if (!m.running || budget == 0) return m.running;
    // The count tells how many ran, chains included; it may wrap.
    const uint32_t end = m.instruction_count + budget;
    if (!step_once()) return m.running;
    for (uint32_t left; (left = end - m.instruction_count) != 0;) {
        const uint32_t pc = m.pc;
        if (pc == m.checkpoint_pc) [[unlikely]] break;
        if (pc >= m.memory_size) [[unlikely]] {
            if (!step_carefully()) break;
            continue;
        }
        ++m.instruction_count;
        const uint32_t word = vm_form_fetch_word(m.memory + pc);
        if (!vm_dispatch_forms[word](word, pc + 2, left - 1 < VM_CHAIN_LIMIT ? left - 1 : VM_CHAIN_LIMIT)) break;
    }
    return m.running;
}
