// Program flow: branches, DBcc, Scc, JMP, JSR, RTS and NOP. None of them
// changes a flag. Branch displacements are 8 or 16 bits; there is no 32-bit form.
#include "vm/flow.h"

#include "vm/hooks.h"
#include "vm/conditions.h"
#include "vm/instructions.h"
#include "vm/operands.h"

void vm_branch(uint8_t displacement) {
    MachineState& m = machine;
    if (displacement != 0) {
        m.pc += vm_sign_extend_byte(displacement);
    } else {
        m.pc += vm_sign_extend_word(read_be16(vm_translate(m.pc)));
    }
}

void vm_op_bra() { vm_branch(machine.opcode_low); }

// A game ends by branching to itself: show what it printed, stop, and leave pc
// at the branch. Only BRA.S with 0xFE does this.
void vm_op_end_of_game() {
    vm_hook_game_over();
    vm_stop();
    vm_branch(machine.opcode_low);
}

// Also the compact form 0xA4/0xA5, displacement in L. The return address is
// the word after the whole instruction.
void vm_op_bsr() {
    MachineState& m = machine;
    vm_push_long(m.opcode_low == 0 ? m.pc + 2 : m.pc);
    vm_branch(m.opcode_low);
}

void vm_op_bcc() {
    MachineState& m = machine;
    if (vm_test_condition(m.opcode_high)) {
        vm_branch(m.opcode_low);
    } else if (m.opcode_low == 0) {
        m.pc += 2;
    }
}

// The counter is the low word of D(L & 7); its upper word never changes.
void vm_op_dbcc() {
    MachineState& m = machine;
    if (vm_test_condition(m.opcode_high)) {
        m.pc += 2;
        return;
    }
    uint8_t* counter = m.data_regs[m.opcode_low & 7] + 2;
    const uint16_t count = static_cast<uint16_t>(read_be16(counter) - 1);
    write_be16(counter, count);
    if (count == 0xFFFF) {
        m.pc += 2;
    } else {
        vm_branch(0);
    }
}

void vm_op_scc() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low & 0x3F);
    vm_decode_operand();
    *m.current_operand = vm_test_condition(m.opcode_high) ? 0xFF : 0x00;
}

// JMP and JSR decode with size code 3; only a memory operand has an address to go to.
void vm_op_jmp() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low | 0xC0);
    vm_decode_operand();
    if (!m.operand_in_memory) {
        vm_hook_fault("illegal addressing mode for JMP");
        return;
    }
    m.pc = m.effective_address;
}

// The return address is pushed even when the mode turns out to be illegal.
void vm_op_jsr() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low | 0xC0);
    vm_decode_operand();
    vm_push_long(m.pc);
    if (!m.operand_in_memory) {
        vm_hook_fault("illegal addressing mode for JSR");
        return;
    }
    m.pc = m.effective_address;
}

// Also every opcode with H 0xA2 or 0xA3.
void vm_op_rts() { machine.pc = vm_pop_long(); }

void vm_op_nop() {}
