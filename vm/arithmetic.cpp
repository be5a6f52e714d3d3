// Addition, subtraction, compares and logic, each one template in
// forms_arithmetic.h. V is never set by a result: it is cleared wherever a
// 68000 would compute it. There is no X flag. SUBI and ADDI set their flags
// whatever the destination; ADDA and SUBA change the whole register and no
// flag; CMPA.W compares only the register's low word, with no sign extension.
#include "vm/forms_arithmetic.h"
#include "vm/instructions.h"

VmForm vm_op_ori(uint16_t opcode) { return vm_immediate_form<ALU_OR>(opcode); }
VmForm vm_op_andi(uint16_t opcode) { return vm_immediate_form<ALU_AND>(opcode); }
VmForm vm_op_subi(uint16_t opcode) { return vm_immediate_form<ALU_SUB>(opcode); }
VmForm vm_op_addi(uint16_t opcode) { return vm_immediate_form<ALU_ADD>(opcode); }
VmForm vm_op_eori(uint16_t opcode) { return vm_immediate_form<ALU_EOR>(opcode); }
VmForm vm_op_cmpi(uint16_t opcode) { return vm_immediate_form<ALU_CMP>(opcode); }

VmForm vm_op_clr(uint16_t opcode) { return vm_single_form<SINGLE_CLR>(opcode); }
VmForm vm_op_neg(uint16_t opcode) { return vm_single_form<SINGLE_NEG>(opcode); }
VmForm vm_op_not(uint16_t opcode) { return vm_single_form<SINGLE_NOT>(opcode); }
VmForm vm_op_tst(uint16_t opcode) { return vm_single_form<SINGLE_TST>(opcode); }

VmForm vm_op_addq(uint16_t opcode) { return vm_quick_form<ALU_ADD>(opcode); }
VmForm vm_op_subq(uint16_t opcode) { return vm_quick_form<ALU_SUB>(opcode); }

VmForm vm_op_or(uint16_t opcode) { return vm_register_alu_form<ALU_OR>(opcode); }
VmForm vm_op_sub(uint16_t opcode) { return vm_register_alu_form<ALU_SUB>(opcode); }
VmForm vm_op_cmp(uint16_t opcode) { return vm_register_alu_form<ALU_CMP>(opcode); }
VmForm vm_op_eor(uint16_t opcode) { return vm_register_alu_form<ALU_EOR>(opcode); }
VmForm vm_op_and(uint16_t opcode) { return vm_register_alu_form<ALU_AND>(opcode); }
VmForm vm_op_add(uint16_t opcode) { return vm_register_alu_form<ALU_ADD>(opcode); }

VmForm vm_op_suba(uint16_t opcode) { return vm_address_alu_form<ALU_SUB>(opcode); }
VmForm vm_op_cmpa(uint16_t opcode) { return vm_address_alu_form<ALU_CMP>(opcode); }
VmForm vm_op_adda(uint16_t opcode) { return vm_address_alu_form<ALU_ADD>(opcode); }
