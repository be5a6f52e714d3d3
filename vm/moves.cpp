// Instructions that move data without computing on it: MOVE, MOVEQ, SWAP, EXT,
// EXG, LEA, PEA and MOVEM, the larger ones templates in forms_moves.h. A byte
// or word written to a register, an address register included, changes only
// its low byte or low word.
#include "vm/forms_moves.h"
#include "vm/instructions.h"

namespace {

// D(L & 7) for SWAP and EXT; N and Z follow the result, C and V do not change.
[[gnu::always_inline]] inline uint8_t* data_register(uint32_t word, VmFormCursor& at) {
    machine.pc = at.pc;
    return machine.data_regs[vm_opcode_low_register(word)];
}

void swap(uint32_t word, VmFormCursor& at) {
    uint8_t* reg = data_register(word, at);
    const uint32_t value = read_be32(reg);
    write_be32(reg, (value << 16) | (value >> 16));
    vm_form_set_nz<SIZE_LONG>(read_be32(reg));
}

void ext_word(uint32_t word, VmFormCursor& at) {
    uint8_t* low_word = data_register(word, at) + 2;
    low_word[0] = (low_word[1] & 0x80) ? 0xFF : 0x00;
    vm_form_set_nz<SIZE_WORD>(read_be16(low_word));
}

void ext_long(uint32_t word, VmFormCursor& at) {
    uint8_t* reg = data_register(word, at);
    reg[0] = reg[1] = (reg[2] & 0x80) ? 0xFF : 0x00;
    vm_form_set_nz<SIZE_LONG>(read_be32(reg));
}

// EXG between the register of bits 9-11 and that of bits 0-2.
template <bool FIRST_DATA, bool SECOND_DATA>
void exchange(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    m.pc = at.pc;
    uint8_t* first = FIRST_DATA ? m.data_regs[vm_opcode_high_register(word)] : m.address_regs[vm_opcode_high_register(word)];
    uint8_t* second = SECOND_DATA ? m.data_regs[vm_opcode_low_register(word)] : m.address_regs[vm_opcode_low_register(word)];
    const uint32_t value = read_be32(first);
    write_be32(first, read_be32(second));
    write_be32(second, value);
}

}  // namespace

template <uint8_t SIZE>
VmForm vm_op_move(uint16_t opcode) {
    return vm_move_form<SIZE>(opcode);
}

template VmForm vm_op_move<SIZE_BYTE>(uint16_t);
template VmForm vm_op_move<SIZE_WORD>(uint16_t);
template VmForm vm_op_move<SIZE_LONG>(uint16_t);

VmForm vm_op_moveq(uint16_t opcode) { return vm_moveq_form(opcode); }
VmForm vm_op_swap(uint16_t) { return vm_form_of<swap>(); }
VmForm vm_op_ext_word(uint16_t) { return vm_form_of<ext_word>(); }
VmForm vm_op_ext_long(uint16_t) { return vm_form_of<ext_long>(); }
VmForm vm_op_exg_data(uint16_t) { return vm_form_of<exchange<true, true>>(); }
VmForm vm_op_exg_address(uint16_t) { return vm_form_of<exchange<false, false>>(); }
VmForm vm_op_exg_data_address(uint16_t) { return vm_form_of<exchange<true, false>>(); }
VmForm vm_op_lea(uint16_t opcode) { return vm_lea_form(opcode); }
VmForm vm_op_pea(uint16_t opcode) { return vm_pea_form(opcode); }
VmForm vm_op_movem_store(uint16_t opcode) { return vm_movem_form<false>(opcode); }
VmForm vm_op_movem_load(uint16_t opcode) { return vm_movem_form<true>(opcode); }
