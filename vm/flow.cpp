// Program flow: branches, DBcc, Scc, JMP, JSR, RTS and NOP, the branches and
// jumps templates in forms_flow.h. None of them changes a flag. Branch
// displacements are 8 or 16 bits; there is no 32-bit form.
#include "vm/forms_flow.h"
#include "vm/instructions.h"

namespace {

// A game ends by branching to itself: show what it printed, stop, and leave pc
// at the branch. Only BRA.S with 0xFE does this.
void end_of_game(uint32_t word, VmFormCursor& at) {
    machine.pc = at.pc;
    vm_hook_game_over();
    vm_stop();
    machine.pc = vm_form_branch_target<false>(word, at);
}

// The byte at <ea> becomes 0xFF when the condition of bits 8-11 holds, else 0x00.
template <EaKind K>
struct Scc {
    static void run(uint32_t word, VmFormCursor& at) {
        uint8_t* operand = vm_form_source<K, SIZE_BYTE>(word, at);
        machine.pc = at.pc;
        *operand = vm_test_condition(static_cast<uint8_t>(vm_opcode_field<8, 4>(word))) ? 0xFF : 0x00;
    }
};

void nop(uint32_t, VmFormCursor& at) { machine.pc = at.pc; }

}  // namespace

VmForm vm_op_bra(uint16_t opcode) { return vm_bcc_form(opcode); }
VmForm vm_op_end_of_game(uint16_t) { return vm_form_of<end_of_game>(); }
// Also the compact form 0xA4/0xA5, displacement in L.
VmForm vm_op_bsr(uint16_t opcode) { return vm_bsr_form(opcode); }
VmForm vm_op_bcc(uint16_t opcode) { return vm_bcc_form(opcode); }
VmForm vm_op_dbcc(uint16_t opcode) { return vm_dbcc_form(opcode); }
VmForm vm_op_scc(uint16_t opcode) { return vm_memory_operand_form<Scc>(opcode); }
VmForm vm_op_jmp(uint16_t opcode) { return vm_jmp_form(opcode); }
VmForm vm_op_jsr(uint16_t opcode) { return vm_jsr_form(opcode); }
// Also every opcode with H 0xA2 or 0xA3.
VmForm vm_op_rts(uint16_t opcode) { return vm_rts_form(opcode); }
VmForm vm_op_nop(uint16_t) { return vm_form_of<nop>(); }
