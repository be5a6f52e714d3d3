// One instruction: run test, undo checkpoint, count, fetch, dispatch. Also the
// two ways out of the machine that belong to the step itself: service traps
// and the version-dependent line-F opcodes.
#include <array>
#include <utility>

#include "vm/byte_order.h"
#include "vm/dispatch.h"
#include "vm/forms_arithmetic.h"
#include "vm/forms_flow.h"
#include "vm/forms_moves.h"
#include "vm/forms_shifts_bits.h"
#include "vm/machine.h"
#include "vm/operands.h"

namespace {

// Row number of every opcode word: for each H, the rows whose H test holds, in
// list order; the first of them whose L test holds decides.
constexpr std::array<uint8_t, 0x10000> build_dispatch_table() {
    std::array<uint8_t, 0x10000> table{};
    for (uint32_t h = 0; h < 0x100; ++h) {
        std::array<uint8_t, DISPATCH_ROW_COUNT> rows{};
        size_t row_count = 0;
        for (size_t row = 0; row < DISPATCH_ROW_COUNT; ++row) {
            if (high_matches(DISPATCH_ROWS[row].high, static_cast<uint8_t>(h))) rows[row_count++] = static_cast<uint8_t>(row);
        }
        for (uint32_t l = 0; l < 0x100; ++l) {
            size_t i = 0;
            while (i < row_count && !low_matches(DISPATCH_ROWS[rows[i]].low, static_cast<uint8_t>(l))) ++i;
            // An opcode that no row selects is a hole in the list: refuse to build.
            if (i == row_count) throw "opcode without a dispatch row";
            table[(h << 8) | l] = rows[i];
        }
    }
    return table;
}

constexpr std::array<uint8_t, 0x10000> DISPATCH_TABLE = build_dispatch_table();

// The handlers that have forms, each with the selector that picks the form of
// an opcode. Matched by template argument rather than by comparing addresses,
// which some builds (the sanitizers') cannot do while compiling.
using VmFormSelector = VmFormChoice (*)(uint16_t opcode);

constexpr VmFormChoice no_forms(uint16_t) { return VM_NO_FORM; }

template <VmHandler HANDLER>
inline constexpr VmFormSelector FORMS_OF = no_forms;
// clang-format off
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_move<SIZE_BYTE>> = vm_move_form<SIZE_BYTE>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_move<SIZE_WORD>> = vm_move_form<SIZE_WORD>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_move<SIZE_LONG>> = vm_move_form<SIZE_LONG>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_moveq> = vm_moveq_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_lea> = vm_lea_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_pea> = vm_pea_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_movem_store> = vm_movem_form<false>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_movem_load> = vm_movem_form<true>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_add> = vm_register_alu_form<ALU_ADD>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_sub> = vm_register_alu_form<ALU_SUB>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_cmp> = vm_register_alu_form<ALU_CMP>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_and> = vm_register_alu_form<ALU_AND>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_or> = vm_register_alu_form<ALU_OR>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_eor> = vm_register_alu_form<ALU_EOR>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_adda> = vm_address_alu_form<ALU_ADD>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_suba> = vm_address_alu_form<ALU_SUB>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_cmpa> = vm_address_alu_form<ALU_CMP>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_addq> = vm_quick_form<ALU_ADD>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_subq> = vm_quick_form<ALU_SUB>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_ori> = vm_immediate_form<ALU_OR>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_andi> = vm_immediate_form<ALU_AND>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_subi> = vm_immediate_form<ALU_SUB>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_addi> = vm_immediate_form<ALU_ADD>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_eori> = vm_immediate_form<ALU_EOR>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_cmpi> = vm_immediate_form<ALU_CMP>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_clr> = vm_single_form<SINGLE_CLR>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_neg> = vm_single_form<SINGLE_NEG>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_not> = vm_single_form<SINGLE_NOT>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_tst> = vm_single_form<SINGLE_TST>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_bra> = vm_bcc_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_bcc> = vm_bcc_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_bsr> = vm_bsr_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_dbcc> = vm_dbcc_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_jmp> = vm_jmp_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_jsr> = vm_jsr_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_rts> = vm_rts_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_shift> = vm_shift_form;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_bit_immediate> = vm_bit_form<true>;
template <> inline constexpr VmFormSelector FORMS_OF<vm_op_bit_register> = vm_bit_form<false>;
// clang-format on

// A row's handler run as a form: it reads the opcode bytes and pc from the
// machine, and reports what it finds outside the image at once. Like every
// form it returns whether a batch may go on: while the machine runs.
template <VmHandler HANDLER>
uint8_t handler_form(uint32_t, uint32_t pc) {
    machine.pc = pc;
    HANDLER();
    return machine.running;
}

// A service trap ends a batch: the host may have a request to look at, one
// that came while the service waited for input.
template <>
uint8_t handler_form<vm_op_service_trap>(uint32_t, uint32_t pc) {
    machine.pc = pc;
    vm_op_service_trap();
    return 0;
}

template <size_t... ROW>
constexpr std::array<VmForm, DISPATCH_ROW_COUNT> build_handler_forms(std::index_sequence<ROW...>) {
    return {handler_form<DISPATCH_ROWS[ROW].handler>...};
}

constexpr std::array<VmForm, DISPATCH_ROW_COUNT> HANDLER_FORMS =
    build_handler_forms(std::make_index_sequence<DISPATCH_ROW_COUNT>{});

template <size_t... ROW>
constexpr std::array<VmFormSelector, DISPATCH_ROW_COUNT> build_row_selectors(std::index_sequence<ROW...>) {
    return {FORMS_OF<DISPATCH_ROWS[ROW].handler>...};
}

constexpr std::array<VmFormSelector, DISPATCH_ROW_COUNT> ROW_SELECTORS =
    build_row_selectors(std::make_index_sequence<DISPATCH_ROW_COUNT>{});

// What vm_step runs for every opcode word: the form its row's handler has for
// it, or the handler. Indexed by the word as vm_step loads it (forms.h).
constexpr std::array<VmForm, 0x10000> build_form_table() {
    std::array<VmForm, 0x10000> table{};
    for (uint32_t opcode = 0; opcode < 0x10000; ++opcode) {
        const uint8_t row = DISPATCH_TABLE[opcode];
        const VmFormChoice choice = ROW_SELECTORS[row](static_cast<uint16_t>(opcode));
        table[vm_word_of_opcode(opcode)] = choice.chosen ? choice.form : HANDLER_FORMS[row];
    }
    return table;
}

constexpr std::array<VmForm, 0x10000> FORM_TABLE = build_form_table();

}  // namespace

const DispatchRow& vm_dispatch_row(uint16_t opcode) { return DISPATCH_ROWS[DISPATCH_TABLE[opcode]]; }

VmForm vm_dispatch_form(uint16_t opcode) {
    const VmForm form = FORM_TABLE[vm_word_of_opcode(opcode)];
    return form == HANDLER_FORMS[DISPATCH_TABLE[opcode]] ? nullptr : form;
}

[[gnu::noinline]] uint8_t vm_form_report_outside(uint32_t count) {
    for (; count > 0; --count) vm_translate_outside();
    return machine.running;
}

namespace {

// The step with everything the common case leaves out: the undo snapshot and
// an instruction word outside the image, which wraps or is reported.
[[gnu::noinline]] uint8_t step_carefully() {
    MachineState& m = machine;
    // The snapshot sees the turn before its first instruction runs or counts.
    if (m.pc == m.checkpoint_pc) vm_hook_checkpoint();
    ++m.instruction_count;
    const uint32_t word = vm_form_fetch_word(vm_translate(m.pc));
    return FORM_TABLE[word](word, m.pc + 2);
}

// One instruction; returns whether a batch may go on with the next one.
[[gnu::always_inline]] inline uint8_t step_once() {
    MachineState& m = machine;
    const uint32_t pc = m.pc;
    if (pc == m.checkpoint_pc || pc >= m.memory_size) [[unlikely]] return step_carefully();
    ++m.instruction_count;
    const uint32_t word = vm_form_fetch_word(m.memory + pc);
    return FORM_TABLE[word](word, pc + 2);
}

}  // namespace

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
    if (!step_once()) return m.running;
    while (--budget > 0) {
        const uint32_t pc = m.pc;
        if (pc == m.checkpoint_pc) [[unlikely]] break;
        if (pc >= m.memory_size) [[unlikely]] {
            if (!step_carefully()) break;
            continue;
        }
        ++m.instruction_count;
        const uint32_t word = vm_form_fetch_word(m.memory + pc);
        if (!FORM_TABLE[word](word, pc + 2)) break;
    }
    return m.running;
}

// The service picks its number from opcode_low; whatever it changes stands.
void vm_op_service_trap() { vm_hook_service_trap(); }

void vm_op_line_f() {
    MachineState& m = machine;
    if (machine.version == 0) {
        // The oldest games print the low byte of D1 this way.
        vm_hook_print(m.data_regs[1][3]);
        return;
    }
    const uint32_t k = ((m.opcode_high & 0x07) << 8) | m.opcode_low;
    if (machine.version == 1 || k < m.line_f_direct_limit) {
        vm_push_long(m.pc);
        m.pc = m.line_f_call_address;
        return;
    }
    // Bit 11 clear calls, set jumps; both use entry k, counted down from the top
    // of the 4 KiB table, each entry an offset from its own address.
    if (!(m.opcode_high & 0x08)) vm_push_long(m.pc);
    const uint32_t entry = (m.line_f_table_base + 0x0FFEu - 2 * k) & 0xFFFF;
    m.pc = entry + vm_sign_extend_word(read_be16(vm_translate(entry)));
}
