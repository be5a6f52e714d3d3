// Instructions that move data without computing on it: MOVE, MOVEQ, SWAP, EXT,
// EXG, LEA, PEA and MOVEM. A byte or word written to a register, an address
// register included, changes only its low byte or low word.
#include "vm/moves.h"

#include "vm/hooks.h"
#include "vm/conditions.h"
#include "vm/instructions.h"
#include "vm/operands.h"

void vm_move() {
    MachineState& m = machine;
    vm_write_sized(m.current_operand, m.field_size, vm_read_sized(m.second_operand, m.field_size));
    if (machine.version >= 2 && m.field_mode == 1) return;
    m.flag_c = FLAG_CLEAR;
    m.flag_v = FLAG_CLEAR;
    vm_set_nz();
}

// The source first (its extension words come first), then the destination,
// whose register and mode fields lie swapped in bits 6-11.
template <uint8_t SIZE>
void vm_op_move() {
    MachineState& m = machine;
    const uint8_t h = m.opcode_high;
    const uint8_t l = m.opcode_low;
    vm_set_fields((l & 0x3F) | (SIZE << 6));
    vm_decode_operand();
    vm_swap_operands();
    const uint8_t reg = (h >> 1) & 7;
    const uint8_t mode = ((h & 1) << 2) | (l >> 6);
    vm_set_fields(reg | (mode << 3) | (SIZE << 6));
    vm_decode_operand();
    vm_move();
}

template void vm_op_move<SIZE_BYTE>();
template void vm_op_move<SIZE_WORD>();
template void vm_op_move<SIZE_LONG>();

// Bit 8 is not tested. C and V stay as they were.
void vm_op_moveq() {
    MachineState& m = machine;
    const uint8_t l = m.opcode_low;
    write_be32(m.data_regs[(m.opcode_high >> 1) & 7], vm_sign_extend_byte(l));
    m.flag_n = vm_flag(l & 0x80);
    m.flag_z = vm_flag(l == 0);
}

namespace {

// D(L & 7) at a size, for SWAP and EXT; N and Z follow, C and V do not change.
uint8_t* select_data_register(uint8_t size) {
    MachineState& m = machine;
    m.field_size = size;
    m.field_mode = 0;
    m.field_reg = m.opcode_low & 7;
    vm_decode_operand();
    return m.current_operand;
}

void exchange(uint8_t* first, uint8_t* second) {
    const uint32_t value = read_be32(first);
    write_be32(first, read_be32(second));
    write_be32(second, value);
}

}  // namespace

void vm_op_swap() {
    uint8_t* p = select_data_register(SIZE_LONG);
    const uint32_t value = read_be32(p);
    write_be32(p, (value << 16) | (value >> 16));
    vm_set_nz();
}

void vm_op_ext_word() {
    uint8_t* p = select_data_register(SIZE_WORD);
    p[0] = (p[1] & 0x80) ? 0xFF : 0x00;
    vm_set_nz();
}

void vm_op_ext_long() {
    uint8_t* p = select_data_register(SIZE_LONG);
    p[0] = p[1] = (p[2] & 0x80) ? 0xFF : 0x00;
    vm_set_nz();
}

void vm_op_exg_data() {
    exchange(machine.data_regs[(machine.opcode_high >> 1) & 7], machine.data_regs[machine.opcode_low & 7]);
}

void vm_op_exg_address() {
    exchange(machine.address_regs[(machine.opcode_high >> 1) & 7], machine.address_regs[machine.opcode_low & 7]);
}

void vm_op_exg_data_address() {
    exchange(machine.data_regs[(machine.opcode_high >> 1) & 7], machine.address_regs[machine.opcode_low & 7]);
}

// The size is long, so (An)+ and -(An) step the register by 4.
void vm_lea() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low);
    m.field_size = SIZE_LONG;
    vm_decode_operand();
    if (!m.operand_in_memory) {
        vm_hook_fault("illegal addressing mode for LEA");
        return;
    }
    vm_set_address_reg((m.opcode_high >> 1) & 7, m.effective_address);
}

void vm_op_lea() { vm_lea(); }

void vm_op_pea() {
    MachineState& m = machine;
    vm_set_fields((m.opcode_low & 0x3F) | 0x80);
    vm_decode_operand();
    if (!m.operand_in_memory) {
        vm_hook_fault("illegal addressing mode for PEA");
        return;
    }
    vm_push_long(m.effective_address);
}

namespace {

// L + 0xC0 keeps mode and register and lowers the size field by one, so L
// 0x80-0xBF moves words and 0xC0-0xFF longs. The mask follows the opcode and
// comes before the operand's extension words. Returns the mask.
uint16_t begin_movem() {
    MachineState& m = machine;
    vm_set_fields(static_cast<uint8_t>(m.opcode_low + 0xC0));
    vm_fetch_word();
    return static_cast<uint16_t>((m.opcode_high << 8) | m.opcode_low);
}

}  // namespace

// The operand is decoded anew before each register, with all its side effects:
// -(An) lowers An before each store, and an operand with an extension word
// consumes one more word per register. Byte size and size 3 move nothing.
void vm_movem_store() {
    MachineState& m = machine;
    const uint16_t mask = begin_movem();
    for (uint32_t bit = 0; bit < 16; ++bit) {
        if (!(mask & (1u << bit))) continue;
        vm_decode_operand();
        const uint8_t* reg = vm_register_bytes(15 - bit);
        if (m.field_size == SIZE_LONG) {
            write_be32(m.current_operand, read_be32(reg));
        } else if (m.field_size == SIZE_WORD) {
            write_be16(m.current_operand, read_be16(reg + 2));
        }
    }
}

// A word load replaces only the register's low word.
void vm_movem_load() {
    MachineState& m = machine;
    const uint16_t mask = begin_movem();
    for (uint32_t bit = 0; bit < 16; ++bit) {
        if (!(mask & (1u << bit))) continue;
        vm_decode_operand();
        uint8_t* reg = vm_register_bytes(bit);
        if (m.field_size == SIZE_LONG) {
            write_be32(reg, read_be32(m.current_operand));
        } else if (m.field_size == SIZE_WORD) {
            write_be16(reg + 2, read_be16(m.current_operand));
        }
    }
}

void vm_op_movem_store() { vm_movem_store(); }

void vm_op_movem_load() { vm_movem_load(); }
