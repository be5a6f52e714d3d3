#pragma once
// The instructions that the dispatch list names. Each gives the form that runs
// an opcode of its rows (forms.h); the families that define them are named
// beside each group.
#include <cstddef>
#include <cstdint>

#include "vm/forms.h"

using VmInstruction = VmForm (*)(uint16_t opcode);

// Condition-code instructions (conditions.cpp).
VmForm vm_op_ori_ccr(uint16_t opcode);
VmForm vm_op_andi_ccr(uint16_t opcode);
VmForm vm_op_eori_ccr(uint16_t opcode);
VmForm vm_op_move_to_ccr(uint16_t opcode);

// Arithmetic, logic and compares (arithmetic.cpp).
VmForm vm_op_ori(uint16_t opcode);
VmForm vm_op_andi(uint16_t opcode);
VmForm vm_op_subi(uint16_t opcode);
VmForm vm_op_addi(uint16_t opcode);
VmForm vm_op_eori(uint16_t opcode);
VmForm vm_op_cmpi(uint16_t opcode);
VmForm vm_op_clr(uint16_t opcode);
VmForm vm_op_neg(uint16_t opcode);
VmForm vm_op_not(uint16_t opcode);
VmForm vm_op_tst(uint16_t opcode);
VmForm vm_op_addq(uint16_t opcode);
VmForm vm_op_subq(uint16_t opcode);
VmForm vm_op_or(uint16_t opcode);
VmForm vm_op_sub(uint16_t opcode);
VmForm vm_op_suba(uint16_t opcode);
VmForm vm_op_cmp(uint16_t opcode);
VmForm vm_op_cmpa(uint16_t opcode);
VmForm vm_op_eor(uint16_t opcode);
VmForm vm_op_and(uint16_t opcode);
VmForm vm_op_add(uint16_t opcode);
VmForm vm_op_adda(uint16_t opcode);

// Shifts, rotates and bit operations (shifts_bits.cpp).
VmForm vm_op_shift(uint16_t opcode);
VmForm vm_op_bit_immediate(uint16_t opcode);
VmForm vm_op_bit_register(uint16_t opcode);

// Moves (moves.cpp).
template <uint8_t SIZE>
VmForm vm_op_move(uint16_t opcode);
VmForm vm_op_moveq(uint16_t opcode);
VmForm vm_op_swap(uint16_t opcode);
VmForm vm_op_ext_word(uint16_t opcode);
VmForm vm_op_ext_long(uint16_t opcode);
VmForm vm_op_exg_data(uint16_t opcode);
VmForm vm_op_exg_address(uint16_t opcode);
VmForm vm_op_exg_data_address(uint16_t opcode);
VmForm vm_op_lea(uint16_t opcode);
VmForm vm_op_pea(uint16_t opcode);
VmForm vm_op_movem_store(uint16_t opcode);
VmForm vm_op_movem_load(uint16_t opcode);

// Program flow (flow.cpp).
VmForm vm_op_bra(uint16_t opcode);
VmForm vm_op_end_of_game(uint16_t opcode);
VmForm vm_op_bsr(uint16_t opcode);
VmForm vm_op_bcc(uint16_t opcode);
VmForm vm_op_dbcc(uint16_t opcode);
VmForm vm_op_scc(uint16_t opcode);
VmForm vm_op_jmp(uint16_t opcode);
VmForm vm_op_jsr(uint16_t opcode);
VmForm vm_op_rts(uint16_t opcode);
VmForm vm_op_nop(uint16_t opcode);

// Leaving the machine (step.cpp).
VmForm vm_op_service_trap(uint16_t opcode);
VmForm vm_op_line_f(uint16_t opcode);

// A message text as a template argument, so that each unsupported opcode
// group gets an instruction of its own and the list can show the exact text.
template <size_t N>
struct VmMessage {
    char text[N];
    constexpr VmMessage(const char (&message)[N]) {  // implicit: a string literal is the argument
        for (size_t i = 0; i < N; ++i) text[i] = message[i];
    }
};

// The opcode is one word long and does nothing but report.
template <VmMessage M>
void vm_form_unsupported(uint32_t, VmFormCursor& at) {
    machine.pc = at.pc;
    vm_hook_fault(M.text);
}

template <VmMessage M>
VmForm vm_op_unsupported(uint16_t) {
    return vm_form_of<vm_form_unsupported<M>>();
}
