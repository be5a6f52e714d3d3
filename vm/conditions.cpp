// The four instructions that work on the flags directly. Bits 0-3 of their byte
// are C, V, Z and N; bit 4 (X on a 68000) and above mean nothing here.
#include "vm/conditions.h"

#include "vm/forms.h"
#include "vm/instructions.h"

namespace {

enum CcrBit : uint8_t { CCR_C = 1, CCR_V = 2, CCR_Z = 4, CCR_N = 8 };

// The low byte of the immediate word, which replaces the opcode bytes as every
// extension word fetched byte by byte does; the SR form's system byte is ignored.
uint8_t ccr_immediate(VmFormCursor& at) {
    const uint8_t* immediate = vm_form_translate(at.pc, at);
    vm_form_fetch_word(immediate);
    at.pc += 2;
    machine.pc = at.pc;
    return immediate[1];
}

void ori_ccr(uint32_t, VmFormCursor& at) {
    const uint8_t bits = ccr_immediate(at);
    if (bits & CCR_C) machine.flag_c = FLAG_SET;
    if (bits & CCR_V) machine.flag_v = FLAG_SET;
    if (bits & CCR_Z) machine.flag_z = FLAG_SET;
    if (bits & CCR_N) machine.flag_n = FLAG_SET;
}

void andi_ccr(uint32_t, VmFormCursor& at) {
    const uint8_t bits = ccr_immediate(at);
    if (!(bits & CCR_C)) machine.flag_c = FLAG_CLEAR;
    if (!(bits & CCR_V)) machine.flag_v = FLAG_CLEAR;
    if (!(bits & CCR_Z)) machine.flag_z = FLAG_CLEAR;
    if (!(bits & CCR_N)) machine.flag_n = FLAG_CLEAR;
}

void eori_ccr(uint32_t, VmFormCursor& at) {
    const uint8_t bits = ccr_immediate(at);
    if (bits & CCR_C) machine.flag_c ^= 0xFF;
    if (bits & CCR_V) machine.flag_v ^= 0xFF;
    if (bits & CCR_Z) machine.flag_z ^= 0xFF;
    if (bits & CCR_N) machine.flag_n ^= 0xFF;
}

// The source is an ordinary word operand, any mode; its low byte sets all four flags.
template <EaKind K>
struct MoveToCcr {
    static void run(uint32_t word, VmFormCursor& at) {
        const uint8_t bits = vm_form_source<K, SIZE_WORD>(word, at)[1];
        machine.pc = at.pc;
        machine.flag_c = vm_flag(bits & CCR_C);
        machine.flag_v = vm_flag(bits & CCR_V);
        machine.flag_z = vm_flag(bits & CCR_Z);
        machine.flag_n = vm_flag(bits & CCR_N);
    }
};

}  // namespace

VmForm vm_op_ori_ccr(uint16_t) { return vm_form_of<ori_ccr>(); }
VmForm vm_op_andi_ccr(uint16_t) { return vm_form_of<andi_ccr>(); }
VmForm vm_op_eori_ccr(uint16_t) { return vm_form_of<eori_ccr>(); }
VmForm vm_op_move_to_ccr(uint16_t opcode) { return vm_memory_operand_form<MoveToCcr>(opcode); }
