#pragma once
// Forms of the flow instructions: Bcc, BRA, BSR, DBcc, JMP, JSR and RTS.
#include "vm/forms.h"

// pc after a branch by the displacement byte of the opcode or, for a zero
// byte (WORD), by the word at pc, relative to that word.
template <bool WORD>
[[gnu::always_inline]] inline uint32_t vm_form_branch_target(uint32_t word, VmFormCursor& at) {
    if constexpr (WORD) return at.pc + vm_sign_extend_word(read_be16(vm_form_translate(at.pc, at)));
    return at.pc + vm_sign_extend_byte(vm_opcode_low_byte(word));
}

// Bcc and BRA (0x60FE is a row of its own). Not taken, the word form skips
// its displacement.
template <uint8_t C, bool WORD>
[[gnu::always_inline]] inline void vm_form_bcc(uint32_t word, VmFormCursor& at) {
    if (vm_form_condition<C>()) {
        vm_keep_branch();
        machine.pc = vm_form_branch_target<WORD>(word, at);
    } else {
        machine.pc = WORD ? at.pc + 2 : at.pc;
    }
}

inline constexpr auto VM_BCC_FORMS =
    vm_form_table<32>([](auto i) -> VmFormBody { return vm_form_bcc<i / 2, i % 2 == 1>; });

constexpr VmForm vm_bcc_form(uint16_t opcode) {
    const auto& forms = VM_BCC_FORMS;
    return forms[((opcode >> 8) & 15) * 2 + ((opcode & 0xFF) == 0)];
}

// BSR, also the compact 0xA4 and 0xA5: the return address is the word after
// the whole instruction.
template <bool WORD>
[[gnu::always_inline]] inline void vm_form_bsr(uint32_t word, VmFormCursor& at) {
    vm_form_push_long(WORD ? at.pc + 2 : at.pc, at);
    machine.pc = vm_form_branch_target<WORD>(word, at);
}

constexpr VmForm vm_bsr_form(uint16_t opcode) {
    return (opcode & 0xFF) ? vm_form_of<vm_form_bsr<false>>() : vm_form_of<vm_form_bsr<true>>();
}

// The counter is the low word of D(L & 7); a displacement word always follows.
template <uint8_t C, uint32_t REGISTER>
[[gnu::always_inline]] inline void vm_form_dbcc(uint32_t, VmFormCursor& at) {
    MachineState& m = machine;
    if (vm_form_condition<C>()) {
        m.pc = at.pc + 2;
        return;
    }
    uint8_t* counter = m.data_regs[REGISTER] + 2;
    const uint16_t count = static_cast<uint16_t>(read_be16(counter) - 1);
    write_be16(counter, count);
    m.pc = count == 0xFFFF ? at.pc + 2 : at.pc + vm_sign_extend_word(read_be16(vm_form_translate(at.pc, at)));
}

// One form for each condition and counter.
inline constexpr auto VM_DBCC_FORMS =
    vm_form_table<16 * 8>([](auto i) -> VmFormBody { return vm_form_dbcc<i / 8, i % 8>; });

constexpr VmForm vm_dbcc_form(uint16_t opcode) {
    const auto& forms = VM_DBCC_FORMS;
    return forms[((opcode >> 8) & 15) * 8 + (opcode & 7)];
}

// JMP and JSR locate their operand with size code 3, so (An)+ and -(An) step
// An by 8. A register operand is reported; JSR has pushed its return address
// by then.
template <EaKind K>
[[gnu::always_inline]] inline void vm_form_jmp(uint32_t word, VmFormCursor& at) {
    if constexpr (vm_is_register_kind(K)) {
        machine.pc = at.pc;
        vm_form_fault("illegal addressing mode for JMP", at);
    } else {
        const uint32_t address = vm_form_address<K, 3>(vm_opcode_low_register(word), at);
        vm_form_translate(address, at);
        machine.pc = address;
    }
}

template <EaKind K>
[[gnu::always_inline]] inline void vm_form_jsr(uint32_t word, VmFormCursor& at) {
    if constexpr (vm_is_register_kind(K)) {
        machine.pc = at.pc;
        vm_form_push_long(at.pc, at);
        vm_form_fault("illegal addressing mode for JSR", at);
    } else {
        const uint32_t address = vm_form_address<K, 3>(vm_opcode_low_register(word), at);
        vm_form_translate(address, at);
        vm_form_push_long(at.pc, at);
        machine.pc = address;
    }
}

template <EaKind K>
struct VmJmpForm {
    [[gnu::always_inline]] static void run(uint32_t word, VmFormCursor& at) { vm_form_jmp<K>(word, at); }
};

template <EaKind K>
struct VmJsrForm {
    [[gnu::always_inline]] static void run(uint32_t word, VmFormCursor& at) { vm_form_jsr<K>(word, at); }
};

constexpr VmForm vm_jmp_form(uint16_t opcode) { return vm_memory_operand_form<VmJmpForm>(opcode); }
constexpr VmForm vm_jsr_form(uint16_t opcode) { return vm_memory_operand_form<VmJsrForm>(opcode); }

[[gnu::always_inline]] inline void vm_form_rts(uint32_t, VmFormCursor& at) { machine.pc = vm_form_pop_long(at); }

constexpr VmForm vm_rts_form(uint16_t) { return vm_form_of<vm_form_rts>(); }
