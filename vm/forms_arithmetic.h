#pragma once
// Forms of the computing instructions: ADD, SUB, CMP, AND, OR and EOR in their
// register, address, quick and immediate forms, and CLR, NEG, NOT and TST.
#include "vm/forms.h"

enum VmAluOperation : uint8_t { ALU_ADD, ALU_SUB, ALU_CMP, ALU_AND, ALU_OR, ALU_EOR };

// d op s at size S (s already at that size), written back at the destination
// unless the operation is a compare, with the flags of vm_add, vm_sub, vm_cmp
// or the logical operations. keep_flags is the version rule of ADDQ and SUBQ
// on an address register: only C changes. Size 3 computes and writes nothing
// and clears all four flags.
template <VmAluOperation OP, uint8_t S>
[[gnu::always_inline]] inline void vm_form_alu_value(uint8_t* destination, uint32_t s, bool keep_flags = false) {
    if constexpr (S == 3) {
        std::memset(&machine.flag_c, FLAG_CLEAR, 4);
    } else {
        const uint32_t d = vm_read_at<S>(destination);
        uint32_t r;
        uint8_t c = FLAG_CLEAR;
        if constexpr (OP == ALU_ADD || OP == ALU_SUB || OP == ALU_CMP) {
            // The carry or borrow out of the operand's size, as the host's own
            // addition or subtraction at that size reports it.
            using Sized = std::conditional_t<S == SIZE_BYTE, uint8_t, std::conditional_t<S == SIZE_WORD, uint16_t, uint32_t>>;
            Sized sized;
            const bool carry = OP == ALU_ADD ? __builtin_add_overflow(Sized(d), Sized(s), &sized)
                                             : __builtin_sub_overflow(Sized(d), Sized(s), &sized);
            r = sized;
            c = vm_flag_of_bit(carry);
        } else {
            r = OP == ALU_AND ? d & s : OP == ALU_OR ? d | s : d ^ s;
        }
        if constexpr (OP != ALU_CMP) vm_write_at<S>(destination, r);
        if (keep_flags) {
            machine.flag_c = c;
            return;
        }
        vm_form_set_flags<S>(c, r);
    }
}

// The same with the source read at its position.
template <VmAluOperation OP, uint8_t S>
[[gnu::always_inline]] inline void vm_form_alu(uint8_t* destination, const uint8_t* source) {
    if constexpr (S == 3) {
        vm_form_alu_value<OP, S>(destination, 0);
    } else {
        vm_form_alu_value<OP, S>(destination, vm_read_at<S>(source));
    }
}

// The register and memory forms: the operand at <ea>, the data register from
// bits 9-11; TO_REGISTER (an even H) makes the register the destination.
template <VmAluOperation OP, uint8_t S, EaKind K, bool TO_REGISTER>
[[gnu::always_inline]] inline void vm_form_register_alu(uint32_t word, VmFormCursor& at) {
    uint8_t* operand = vm_form_source<K, S>(word, at);
    uint8_t* reg = vm_sized_pointer(machine.data_regs[vm_opcode_high_register(word)], S);
    machine.pc = at.pc;
    if constexpr (TO_REGISTER) {
        vm_form_alu<OP, S>(reg, operand);
    } else {
        vm_form_alu<OP, S>(operand, reg);
    }
}

template <VmAluOperation OP>
inline constexpr auto VM_REGISTER_ALU_FORMS = vm_form_table<4 * 2 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    constexpr uint8_t size = i / (2 * EA_KIND_COUNT);
    constexpr bool to_register = (i / EA_KIND_COUNT) % 2 == 0;
    return &vm_form_register_alu<OP, size, vm_paying_kind(EaKind(i % EA_KIND_COUNT), size), to_register>;
});

template <VmAluOperation OP>
constexpr VmForm vm_register_alu_form(uint16_t opcode) {
    const auto& forms = VM_REGISTER_ALU_FORMS<OP>;
    const uint32_t size = (opcode >> 6) & 3;
    return forms[(size * 2 + ((opcode >> 8) & 1)) * EA_KIND_COUNT + vm_ea_kind(opcode & 0x3F)];
}

// ADDA and SUBA change the whole address register by the source sign-extended;
// CMPA compares the register at the size (only its low word for words).
// The size is word for an even H and long for an odd one.
template <VmAluOperation OP, uint8_t S, EaKind K>
[[gnu::always_inline]] inline void vm_form_address_alu(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    const uint8_t* source = vm_form_source<K, S>(word, at);
    uint8_t* reg = m.address_regs[vm_opcode_high_register(word)];
    m.pc = at.pc;
    if constexpr (OP == ALU_CMP) {
        vm_form_alu<ALU_CMP, S>(vm_sized_pointer(reg, S), source);
    } else {
        uint32_t s = vm_read_at<S>(source);
        if constexpr (S == SIZE_WORD) s = vm_sign_extend_word(s);
        const uint32_t a = read_be32(reg);
        write_be32(reg, OP == ALU_ADD ? a + s : a - s);
    }
}

template <VmAluOperation OP>
inline constexpr auto VM_ADDRESS_ALU_FORMS = vm_form_table<2 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_address_alu<OP, i / EA_KIND_COUNT ? SIZE_LONG : SIZE_WORD, EaKind(i % EA_KIND_COUNT)>;
});

template <VmAluOperation OP>
constexpr VmForm vm_address_alu_form(uint16_t opcode) {
    const auto& forms = VM_ADDRESS_ALU_FORMS<OP>;
    return forms[((opcode >> 8) & 1) * EA_KIND_COUNT + vm_ea_kind(opcode & 0x3F)];
}

// ADDQ and SUBQ: q from bits 9-11, 0 meaning 8. On an address register only the
// operand's size changes (its low word for words), and from version 3 on only C.
template <VmAluOperation OP, uint8_t S, EaKind K>
[[gnu::always_inline]] inline void vm_form_quick(uint32_t word, VmFormCursor& at) {
    uint8_t* destination = vm_form_source<K, S>(word, at);
    machine.pc = at.pc;
    const uint32_t q = ((vm_opcode_high_register(word) - 1) & 7) + 1;
    bool keep_flags = false;
    if constexpr (K == EA_ADDRESS) keep_flags = machine.version >= 3;
    vm_form_alu_value<OP, S>(destination, q, keep_flags);
}

template <VmAluOperation OP>
inline constexpr auto VM_QUICK_FORMS = vm_form_table<3 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_quick<OP, i / EA_KIND_COUNT, EaKind(i % EA_KIND_COUNT)>;
});

template <VmAluOperation OP>
constexpr VmForm vm_quick_form(uint16_t opcode) {
    const auto& forms = VM_QUICK_FORMS<OP>;
    return forms[((opcode >> 6) & 3) * EA_KIND_COUNT + vm_ea_kind(opcode & 0x3F)];
}

// The immediate group: the data follows the opcode, before the destination's
// extension words, and is read where it lies in the code.
template <VmAluOperation OP, uint8_t S, EaKind K>
[[gnu::always_inline]] inline void vm_form_immediate(uint32_t word, VmFormCursor& at) {
    const uint8_t* data = vm_form_translate(at.pc, at) + (S == SIZE_BYTE ? 1 : 0);
    at.pc += S == SIZE_LONG ? 4 : 2;
    uint8_t* destination = vm_form_source<K, S>(word, at);
    machine.pc = at.pc;
    vm_form_alu<OP, S>(destination, data);
}

// The form of an opcode with its size in bits 6-7 and <ea> in its low six
// bits, from a table of forms by size, then kind.
template <typename Forms>
constexpr VmForm vm_sized_ea_form(const Forms& forms, uint16_t opcode) {
    const uint32_t size = (opcode >> 6) & 3;
    return forms[size * EA_KIND_COUNT + vm_ea_kind(opcode & 0x3F)];
}

template <VmAluOperation OP>
inline constexpr auto VM_IMMEDIATE_FORMS = vm_form_table<4 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_immediate<OP, i / EA_KIND_COUNT, vm_paying_kind(EaKind(i % EA_KIND_COUNT), i / EA_KIND_COUNT)>;
});

template <VmAluOperation OP>
constexpr VmForm vm_immediate_form(uint16_t opcode) {
    return vm_sized_ea_form(VM_IMMEDIATE_FORMS<OP>, opcode);
}

// CLR, NEG, NOT and TST on the operand at <ea>.
enum VmSingleOperation : uint8_t { SINGLE_CLR, SINGLE_NEG, SINGLE_NOT, SINGLE_TST };

template <VmSingleOperation OP, uint8_t S, EaKind K>
[[gnu::always_inline]] inline void vm_form_single(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    uint8_t* operand = vm_form_source<K, S>(word, at);
    m.pc = at.pc;
    if constexpr (OP == SINGLE_CLR) {
        vm_write_at<S>(operand, 0);
        m.flag_c = FLAG_CLEAR;
        m.flag_n = FLAG_CLEAR;
        m.flag_z = FLAG_SET;
    } else if constexpr (OP == SINGLE_NOT) {
        vm_form_alu_value<ALU_EOR, S>(operand, VM_SIZE_MASK<S>);
    } else {
        uint32_t r = vm_read_at<S>(operand);
        uint8_t c = FLAG_CLEAR;
        if constexpr (OP == SINGLE_NEG) {
            r = (0u - r) & VM_SIZE_MASK<S>;
            vm_write_at<S>(operand, r);
            c = vm_flag(r != 0);
        }
        vm_form_set_flags<S>(c, r);
    }
}

// The rows leave these instructions only L below 0xC0, so the size is 0 to 2.
template <VmSingleOperation OP>
inline constexpr auto VM_SINGLE_FORMS = vm_form_table<3 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_single<OP, i / EA_KIND_COUNT, vm_paying_kind(EaKind(i % EA_KIND_COUNT), i / EA_KIND_COUNT)>;
});

template <VmSingleOperation OP>
constexpr VmForm vm_single_form(uint16_t opcode) {
    return vm_sized_ea_form(VM_SINGLE_FORMS<OP>, opcode);
}
