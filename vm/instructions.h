#pragma once
// The instruction handlers that the dispatch list names. Each one runs with the
// opcode in opcode_high and opcode_low and pc at the word after the opcode.
#include <cstddef>
#include <cstdint>

#include "vm/hooks.h"
#include "vm/machine.h"

using VmHandler = void (*)();

// A handler specialised for one group of opcodes (forms.h). word: the
// instruction word as vm_step loads it (forms.h); pc: the address of the word after it. A form stores the
// pc the instruction leaves and returns `running`, as vm_step does.
using VmForm = uint8_t (*)(uint32_t word, uint32_t pc);

// Condition-code instructions (conditions.cpp).
void vm_op_ori_ccr();
void vm_op_andi_ccr();
void vm_op_eori_ccr();
void vm_op_move_to_ccr();

// Arithmetic, logic and compares (arithmetic.cpp).
void vm_op_ori();
void vm_op_andi();
void vm_op_subi();
void vm_op_addi();
void vm_op_eori();
void vm_op_cmpi();
void vm_op_clr();
void vm_op_neg();
void vm_op_not();
void vm_op_tst();
void vm_op_addq();
void vm_op_subq();
void vm_op_or();
void vm_op_sub();
void vm_op_suba();
void vm_op_cmp();
void vm_op_cmpa();
void vm_op_eor();
void vm_op_and();
void vm_op_add();
void vm_op_adda();

// Shifts, rotates and bit operations (shifts_bits.cpp).
void vm_op_shift();
void vm_op_bit_immediate();
void vm_op_bit_register();

// Moves (moves.cpp).
template <uint8_t SIZE>
void vm_op_move();
void vm_op_moveq();
void vm_op_swap();
void vm_op_ext_word();
void vm_op_ext_long();
void vm_op_exg_data();
void vm_op_exg_address();
void vm_op_exg_data_address();
void vm_op_lea();
void vm_op_pea();
void vm_op_movem_store();
void vm_op_movem_load();

// Program flow (flow.cpp).
void vm_op_bra();
void vm_op_end_of_game();
void vm_op_bsr();
void vm_op_bcc();
void vm_op_dbcc();
void vm_op_scc();
void vm_op_jmp();
void vm_op_jsr();
void vm_op_rts();
void vm_op_nop();

// Leaving the machine (step.cpp).
void vm_op_service_trap();
void vm_op_line_f();

// A message text as a template argument, so that each unsupported opcode
// group gets a handler of its own and the list can show the exact text.
template <size_t N>
struct VmMessage {
    char text[N];
    constexpr VmMessage(const char (&message)[N]) {  // implicit: a string literal is the argument
        for (size_t i = 0; i < N; ++i) text[i] = message[i];
    }
};

// The opcode is one word long and does nothing but report.
template <VmMessage M>
void vm_op_unsupported() {
    vm_hook_fault(M.text);
}
