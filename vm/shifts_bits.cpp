// Shifts, rotates and the bit operations, each one template in
// forms_shifts_bits.h.
//
// Every shift takes in zeros: ASL and ROXL are LSL, ASR and ROXR are LSR (the
// sign bit is not copied), and ROL and ROR rotate within the operand. C gets
// the last bit shifted out and keeps its value for a count of 0; V never
// changes; N and Z always describe the result, for a count of 0 too. The bit
// operations change only Z.
#include "vm/forms_shifts_bits.h"
#include "vm/instructions.h"

VmForm vm_op_shift(uint16_t opcode) { return vm_shift_form(opcode); }
VmForm vm_op_bit_immediate(uint16_t opcode) { return vm_bit_form<true>(opcode); }
VmForm vm_op_bit_register(uint16_t opcode) { return vm_bit_form<false>(opcode); }
