// The four instructions that work on the flags directly. Bits 0-3 of their byte
// are C, V, Z and N; bit 4 (X on a 68000) and above mean nothing here.
#include "vm/conditions.h"

#include "vm/instructions.h"
#include "vm/operands.h"

namespace {

enum CcrBit : uint8_t { CCR_C = 1, CCR_V = 2, CCR_Z = 4, CCR_N = 8 };

// The low byte of the immediate word; the SR form's system byte is ignored.
uint8_t fetch_ccr_immediate() {
    vm_fetch_word();
    return machine.opcode_low;
}

}  // namespace

void vm_op_ori_ccr() {
    const uint8_t bits = fetch_ccr_immediate();
    if (bits & CCR_C) machine.flag_c = FLAG_SET;
    if (bits & CCR_V) machine.flag_v = FLAG_SET;
    if (bits & CCR_Z) machine.flag_z = FLAG_SET;
    if (bits & CCR_N) machine.flag_n = FLAG_SET;
}

void vm_op_andi_ccr() {
    const uint8_t bits = fetch_ccr_immediate();
    if (!(bits & CCR_C)) machine.flag_c = FLAG_CLEAR;
    if (!(bits & CCR_V)) machine.flag_v = FLAG_CLEAR;
    if (!(bits & CCR_Z)) machine.flag_z = FLAG_CLEAR;
    if (!(bits & CCR_N)) machine.flag_n = FLAG_CLEAR;
}

void vm_op_eori_ccr() {
    const uint8_t bits = fetch_ccr_immediate();
    if (bits & CCR_C) machine.flag_c ^= 0xFF;
    if (bits & CCR_V) machine.flag_v ^= 0xFF;
    if (bits & CCR_Z) machine.flag_z ^= 0xFF;
    if (bits & CCR_N) machine.flag_n ^= 0xFF;
}

// The source is an ordinary word operand, any mode; its low byte sets all four flags.
void vm_op_move_to_ccr() {
    vm_set_fields(machine.opcode_low & 0x7F);
    vm_decode_operand();
    const uint8_t bits = machine.current_operand[1];
    machine.flag_c = vm_flag(bits & CCR_C);
    machine.flag_v = vm_flag(bits & CCR_V);
    machine.flag_z = vm_flag(bits & CCR_Z);
    machine.flag_n = vm_flag(bits & CCR_N);
}
