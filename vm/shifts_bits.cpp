// Shifts, rotates and the bit operations.
//
// Every shift takes in zeros: ASL and ROXL are LSL, ASR and ROXR are LSR (the
// sign bit is not copied), and ROL and ROR rotate within the operand. C gets
// the last bit shifted out and keeps its value for a count of 0; V never
// changes; N and Z always describe the result, for a count of 0 too.
#include <cstdint>

#include "vm/arithmetic.h"
#include "vm/conditions.h"
#include "vm/instructions.h"
#include "vm/operands.h"

namespace {

enum ShiftType : uint8_t { SHIFT_ARITHMETIC, SHIFT_LOGICAL, SHIFT_EXTEND, SHIFT_ROTATE };

// The value after `count` single-bit steps, in closed form. bits is 8, 16 or 32.
uint32_t shift_value(uint32_t value, uint32_t count, uint32_t bits, bool left, bool rotate) {
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    const uint32_t top = 1u << (bits - 1);
    MachineState& m = machine;
    if (count == 0) return value;
    if (rotate) {
        const uint32_t n = count % bits;
        if (n != 0) value = left ? ((value << n) | (value >> (bits - n))) & mask : ((value >> n) | (value << (bits - n))) & mask;
        // The last bit rotated out is the one that came round to the other end.
        m.flag_c = vm_flag(left ? (value & 1) : (value & top));
        return value;
    }
    if (count > bits) {
        m.flag_c = FLAG_CLEAR;
        return 0;
    }
    if (left) {
        m.flag_c = vm_flag((value >> (bits - count)) & 1);
        return count == bits ? 0 : (value << count) & mask;
    }
    m.flag_c = vm_flag((value >> (count - 1)) & 1);
    return count == bits ? 0 : value >> count;
}

}  // namespace

void vm_op_shift() {
    MachineState& m = machine;
    const uint8_t h = m.opcode_high;
    const uint8_t l = m.opcode_low;
    uint32_t count;
    uint8_t type;
    if (l < 0xC0) {
        // D(L & 7) at the size in L; count from a register (taken whole, up
        // to 255, not reduced) or quick in bits 9-11 with 0 meaning 8.
        vm_set_fields(l & 0xC7);
        vm_decode_operand();
        const uint8_t r = (h >> 1) & 7;
        count = (l & 0x20) ? m.data_regs[r][3] : (r == 0 ? 8 : r);
        type = (l >> 3) & 3;
    } else {
        // The memory form shifts the long at <ea> by one.
        vm_set_fields(l & 0xBF);
        vm_decode_operand();
        count = 1;
        type = (h >> 1) & 3;
    }
    const uint8_t size = m.field_size;
    const uint32_t bits = 8u << size;
    const uint32_t value = vm_read_sized(m.current_operand, size);
    vm_write_sized(m.current_operand, size, shift_value(value, count, bits, h & 1, type == SHIFT_ROTATE));
    vm_set_nz();
}

// The byte that holds bit n, and n within it. In a data register the bit number
// is taken modulo 32 and counts up from the lowest byte; anywhere else it is
// modulo 8 in the byte at the operand.
uint8_t vm_bit_test(uint8_t n) {
    MachineState& m = machine;
    if (m.field_mode == 0) {
        n &= 31;
        while (n >= 8) {
            n -= 8;
            --m.current_operand;
        }
    } else {
        n &= 7;
    }
    m.flag_z = vm_flag(!((*m.current_operand >> n) & 1));
    return n;
}

// L & 0xC0 selects BTST, BCHG, BCLR or BSET; only Z changes.
void vm_bit_op(uint8_t operation, uint8_t n) {
    n = vm_bit_test(n);
    uint8_t& byte = *machine.current_operand;
    switch (operation & 0xC0) {
        case 0x40: byte ^= static_cast<uint8_t>(1u << n); break;
        case 0x80: byte &= static_cast<uint8_t>(~(1u << n)); break;
        case 0xC0: byte |= static_cast<uint8_t>(1u << n); break;
        default: break;
    }
}

// The bit number is the low byte of the word after the opcode, before the
// destination's extension words.
void vm_op_bit_immediate() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low & 0x3F);
    const uint8_t n = vm_translate(m.pc)[1];
    m.pc += 2;
    vm_decode_operand();
    vm_bit_op(m.opcode_low, n);
}

// The bit number is the low byte of D((H >> 1) & 7); H 0x0E gives D7.
void vm_op_bit_register() {
    MachineState& m = machine;
    vm_set_fields(m.opcode_low & 0x3F);
    vm_decode_operand();
    vm_select_register_sized(true, m.opcode_high);
    vm_bit_op(m.opcode_low, *m.second_operand);
}
