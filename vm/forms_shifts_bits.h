#pragma once
// Forms of the register shifts and rotates and of the bit operations.
#include "vm/forms.h"

// A value of size S after `count` single-bit steps, in closed form, with C
// set by the last bit shifted out (unchanged for a count of 0). AS, LS and ROX
// shift in zeros alike; only RO rotates.
template <uint8_t S, bool LEFT, bool ROTATE>
[[gnu::always_inline]] inline uint32_t vm_form_shifted(uint32_t value, uint32_t count) {
    MachineState& m = machine;
    constexpr uint32_t bits = 8u << S;
    constexpr uint32_t top = 1u << (bits - 1);
    if (count == 0) return value;
    if constexpr (ROTATE) {
        const uint32_t n = count % bits;
        if (n != 0) {
            value = LEFT ? ((value << n) | (value >> (bits - n))) & VM_SIZE_MASK<S>
                         : ((value >> n) | (value << (bits - n))) & VM_SIZE_MASK<S>;
        }
        // The last bit rotated out is the one that came round to the other end.
        m.flag_c = vm_flag(LEFT ? (value & 1) : (value & top));
        return value;
    }
    if (count > bits) {
        m.flag_c = FLAG_CLEAR;
        return 0;
    }
    if constexpr (LEFT) {
        m.flag_c = vm_flag((value >> (bits - count)) & 1);
        return count == bits ? 0 : (value << count) & VM_SIZE_MASK<S>;
    }
    m.flag_c = vm_flag((value >> (count - 1)) & 1);
    return count == bits ? 0 : value >> count;
}

// A shift or rotate of D(L & 7) at size S by a count from bits 9-11 (0 meaning
// 8) or from the low byte of that data register (0 to 255, not reduced).
// N and Z always describe the result, for a count of 0 too; V never changes.
template <uint8_t S, bool LEFT, bool ROTATE, bool REGISTER_COUNT, uint32_t R = VM_REGISTERS_FROM_WORD>
[[gnu::always_inline]] inline void vm_form_shift(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    m.pc = at.pc;
    uint8_t* operand = vm_sized_pointer(m.data_regs[vm_low_register<R>(word)], S);
    const uint32_t r = vm_high_register<R>(word);
    const uint32_t count = REGISTER_COUNT ? m.data_regs[r][3] : ((r - 1) & 7) + 1;
    const uint32_t value = vm_form_shifted<S, LEFT, ROTATE>(vm_read_at<S>(operand), count);
    vm_write_at<S>(operand, value);
    vm_form_set_nz<S>(value);
}

// The memory form (L 0xC0 and up) shifts the long at <ea> by one; the type is
// in bits 9-10 and any kind of operand is taken, a data register too.
template <bool LEFT, bool ROTATE, EaKind K>
[[gnu::always_inline]] inline void vm_form_memory_shift(uint32_t word, VmFormCursor& at) {
    uint8_t* operand = vm_form_source<K, SIZE_LONG>(word, at);
    machine.pc = at.pc;
    const uint32_t value = vm_form_shifted<SIZE_LONG, LEFT, ROTATE>(read_be32(operand), 1);
    write_be32(operand, value);
    vm_form_set_nz<SIZE_LONG>(value);
}

inline constexpr auto VM_MEMORY_SHIFT_FORMS = vm_form_table<2 * 2 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_memory_shift<i / (2 * EA_KIND_COUNT) == 1, (i / EA_KIND_COUNT) % 2 == 1, EaKind(i % EA_KIND_COUNT)>;
});

// By the count in a data register, one form for each size and direction.
inline constexpr auto VM_SHIFT_FORMS = vm_form_table<3 * 2 * 2>([](auto i) -> VmFormBody {
    return &vm_form_shift<i / 4, (i / 2) % 2 == 1, i % 2 == 1, true>;
});

// By a count in the opcode, one form for each register and count, so that
// the count's tests are made when the form is.
inline constexpr auto VM_QUICK_SHIFT_FORMS = vm_form_table<3 * 2 * 2 * 64>([](auto i) -> VmFormBody {
    return &vm_form_shift<i / 256, (i / 128) % 2 == 1, (i / 64) % 2 == 1, false, i % 64>;
});

constexpr VmForm vm_shift_form(uint16_t opcode) {
    const uint32_t size = (opcode >> 6) & 3;
    if (size == 3) {
        const uint32_t shift = (((opcode >> 8) & 1) * 2 + (((opcode >> 9) & 3) == 3)) * EA_KIND_COUNT;
        return VM_MEMORY_SHIFT_FORMS[shift + vm_ea_kind(opcode & 0x3F)];
    }
    const uint32_t kind = size * 4 + ((opcode >> 8) & 1) * 2 + (((opcode >> 3) & 3) == 3);
    if ((opcode >> 5) & 1) return VM_SHIFT_FORMS[kind];
    return VM_QUICK_SHIFT_FORMS[kind * 64 + vm_registers_of(opcode)];
}

// BTST, BCHG, BCLR and BSET (OP is L >> 6) on a byte operand, the bit number
// from the word after the opcode (IMMEDIATE) or from the low byte of
// D((H >> 1) & 7). In a data register the number is taken modulo 32 and picks
// the byte that holds the bit; anywhere else it is modulo 8.
template <uint8_t OP, bool IMMEDIATE, EaKind K>
[[gnu::always_inline]] inline void vm_form_bit(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    uint32_t n = 0;
    if constexpr (IMMEDIATE) {
        n = vm_form_translate(at.pc, at)[1];
        at.pc += 2;
    }
    uint8_t* operand = vm_form_source<K, SIZE_BYTE>(word, at);
    if constexpr (!IMMEDIATE) n = m.data_regs[vm_opcode_high_register(word)][3];
    m.pc = at.pc;
    if constexpr (K == EA_DATA) {
        n &= 31;
        operand -= n >> 3;
    }
    n &= 7;
    const uint8_t bit = static_cast<uint8_t>(1u << n);
    m.flag_z = vm_flag(!(*operand & bit));
    if constexpr (OP == 1) *operand ^= bit;
    if constexpr (OP == 2) *operand &= static_cast<uint8_t>(~bit);
    if constexpr (OP == 3) *operand |= bit;
}

template <bool IMMEDIATE>
inline constexpr auto VM_BIT_FORMS = vm_form_table<4 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_bit<i / EA_KIND_COUNT, IMMEDIATE, EaKind(i % EA_KIND_COUNT)>;
});

template <bool IMMEDIATE>
constexpr VmForm vm_bit_form(uint16_t opcode) {
    const auto& forms = VM_BIT_FORMS<IMMEDIATE>;
    return forms[((opcode >> 6) & 3) * EA_KIND_COUNT + vm_ea_kind(opcode & 0x3F)];
}
