#pragma once
// Forms of the moving instructions: MOVE, MOVEQ, LEA, PEA and MOVEM.
#include "vm/forms.h"

// MOVE: the source is located first (its extension words come first), then
// the destination, and only then is the source read, so MOVE.L A0,-(A0)
// stores A0 as the decrement left it, exactly as vm_move does.
template <uint8_t S, EaKind SOURCE, EaKind DESTINATION>
[[gnu::always_inline]] inline void vm_form_move(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    const uint8_t* source = vm_form_source<SOURCE, S>(word, at);
    uint8_t* destination;
    if constexpr (DESTINATION == EA_ANY) {
        // Register in bits 9-11, mode in bits 6-8.
        const uint32_t mode = vm_opcode_field<6, 2>(word) | vm_opcode_field<8, 1>(word) << 2;
        const uint32_t n = vm_opcode_high_register(word);
        destination = vm_form_operand_of_kind<S>(vm_ea_kind(mode, n), n, at);
    } else {
        destination = vm_form_operand<DESTINATION, S>(vm_opcode_high_register(word), at);
    }
    m.pc = at.pc;
    const uint32_t value = vm_read_at<S>(source);
    vm_write_at<S>(destination, value);
    if constexpr (DESTINATION == EA_ADDRESS) {
        if (machine.version >= 2) return;
    }
    vm_form_set_flags<S>(FLAG_CLEAR, value);
}

template <uint8_t S>
inline constexpr auto VM_MOVE_FORMS = vm_form_table<EA_KIND_COUNT * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    return &vm_form_move<S, vm_paying_kind(EaKind(i / EA_KIND_COUNT), S), vm_paying_kind(EaKind(i % EA_KIND_COUNT), S)>;
});

template <uint8_t S>
constexpr VmForm vm_move_form(uint16_t opcode) {
    const auto& forms = VM_MOVE_FORMS<S>;
    const EaKind source = vm_ea_kind(opcode & 0x3F);
    const EaKind destination = vm_ea_kind((opcode >> 6) & 7, (opcode >> 9) & 7);
    return forms[source * EA_KIND_COUNT + destination];
}

[[gnu::always_inline]] inline void vm_form_moveq(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    m.pc = at.pc;
    const uint8_t value = static_cast<uint8_t>(vm_opcode_low_byte(word));
    write_be32(m.data_regs[vm_opcode_high_register(word)], vm_sign_extend_byte(value));
    m.flag_n = vm_flag(value & 0x80);
    m.flag_z = vm_flag(value == 0);
}

constexpr VmForm vm_moveq_form(uint16_t) { return vm_form_of<vm_form_moveq>(); }

// LEA and PEA take a long operand; the address is translated, and reported
// when outside the image, as every operand's is. A register operand is
// reported and changes nothing.
template <EaKind K>
[[gnu::always_inline]] inline void vm_form_lea(uint32_t word, VmFormCursor& at) {
    machine.pc = at.pc;
    if constexpr (vm_is_register_kind(K)) {
        vm_form_fault("illegal addressing mode for LEA", at);
    } else {
        const uint32_t address = vm_form_address<K, SIZE_LONG>(vm_opcode_low_register(word), at);
        vm_form_translate(address, at);
        machine.pc = at.pc;
        vm_set_address_reg(vm_opcode_high_register(word), address);
    }
}

template <EaKind K>
[[gnu::always_inline]] inline void vm_form_pea(uint32_t word, VmFormCursor& at) {
    machine.pc = at.pc;
    if constexpr (vm_is_register_kind(K)) {
        vm_form_fault("illegal addressing mode for PEA", at);
    } else {
        const uint32_t address = vm_form_address<K, SIZE_LONG>(vm_opcode_low_register(word), at);
        vm_form_translate(address, at);
        machine.pc = at.pc;
        vm_form_push_long(address, at);
    }
}

template <EaKind K>
struct VmLeaForm {
    [[gnu::always_inline]] static void run(uint32_t word, VmFormCursor& at) { vm_form_lea<K>(word, at); }
};

template <EaKind K>
struct VmPeaForm {
    [[gnu::always_inline]] static void run(uint32_t word, VmFormCursor& at) { vm_form_pea<K>(word, at); }
};

constexpr VmForm vm_lea_form(uint16_t opcode) { return vm_memory_operand_form<VmLeaForm>(opcode); }
constexpr VmForm vm_pea_form(uint16_t opcode) { return vm_memory_operand_form<VmPeaForm>(opcode); }

// One register of a MOVEM: stored at the operand, or loaded from it (a word
// load replaces only the low word). Bit numbers follow each direction's mask.
template <bool LOAD, uint8_t S>
[[gnu::always_inline]] inline void vm_form_movem_transfer(uint32_t bit, uint8_t* operand) {
    if constexpr (LOAD) {
        uint8_t* reg = vm_register_bytes(bit);
        if constexpr (S == SIZE_LONG) {
            write_be32(reg, read_be32(operand));
        } else {
            write_be16(reg + 2, read_be16(operand));
        }
    } else {
        const uint8_t* reg = vm_register_bytes(15 - bit);
        if constexpr (S == SIZE_LONG) {
            write_be32(operand, read_be32(reg));
        } else {
            write_be16(operand, read_be16(reg + 2));
        }
    }
}

// The usual stack forms, a store to -(An) and a load from (An)+, when An is
// not among the registers and the largest block (16 registers) would lie
// inside the image: then every access is inside, the registers move as one
// block, and An and the effective address are written once, with the values
// the register-by-register decode leaves.
template <bool LOAD, uint8_t S>
[[gnu::always_inline]] inline bool vm_form_movem_block(uint32_t n, uint32_t mask) {
    constexpr uint32_t size = 1u << S;
    constexpr uint32_t largest = 16 * size;
    const uint32_t own_bit = LOAD ? 8 + n : 7 - n;
    if (mask & (1u << own_bit)) return false;
    const uint32_t start = vm_address_reg(static_cast<uint8_t>(n));
    if (LOAD ? start > machine.memory_size || machine.memory_size - start < largest
             : start > machine.memory_size || start < largest) {
        return false;
    }
    // Held apart from the machine: the stores below could change it, for all the compiler knows.
    uint8_t* const memory = machine.memory;
    uint32_t address = start;
    while (mask) {
        const uint32_t bit = static_cast<uint32_t>(__builtin_ctz(mask));
        mask &= mask - 1;
        if constexpr (!LOAD) address -= size;
        vm_form_movem_transfer<LOAD, S>(bit, memory + address);
        if constexpr (LOAD) address += size;
    }
    machine.effective_address = LOAD ? address - size : address;
    vm_set_address_reg(static_cast<uint8_t>(n), address);
    return true;
}

// MOVEM. The mask replaces the opcode bytes, and the operand is located anew
// for every register, with all its side effects: -(An) lowers An before each
// store, and an operand with an extension word consumes one more word per
// register. Bytes and size 3 move nothing but are located all the same.
template <bool LOAD, uint8_t S, EaKind K>
[[gnu::always_inline]] inline void vm_form_movem(uint32_t word, VmFormCursor& at) {
    MachineState& m = machine;
    uint32_t mask = vm_form_fetch_opcode_bytes(vm_form_translate(at.pc, at));
    at.pc += 2;
    m.pc = at.pc;
    const uint32_t n = vm_opcode_low_register(word);
    if (!mask) return;
    constexpr bool moves = S == SIZE_WORD || S == SIZE_LONG;
    if constexpr (moves && ((LOAD && K == EA_POSTINCREMENT) || (!LOAD && K == EA_PREDECREMENT))) {
        if (vm_form_movem_block<LOAD, S>(n, mask)) return;
    }
    while (mask) {
        const uint32_t bit = static_cast<uint32_t>(__builtin_ctz(mask));
        mask &= mask - 1;
        uint8_t* operand = vm_form_source<K, S>(word, at);
        if constexpr (moves) vm_form_movem_transfer<LOAD, S>(bit, operand);
    }
    m.pc = at.pc;
}

// L + 0xC0 keeps mode and register and lowers the size field by one, so L
// 0x80-0xBF moves words, 0xC0-0xFF longs, 0x40-0x7F bytes and 0x00-0x3F size 3.
template <bool LOAD>
inline constexpr auto VM_MOVEM_FORMS = vm_form_table<4 * EA_KIND_COUNT>([](auto i) -> VmFormBody {
    // Bytes and size 3 move nothing: one form each for any kind.
    constexpr uint8_t size = i / EA_KIND_COUNT;
    constexpr EaKind kind = size == SIZE_BYTE ? EA_ANY : vm_paying_kind(EaKind(i % EA_KIND_COUNT), size);
    return &vm_form_movem<LOAD, size, kind>;
});

template <bool LOAD>
constexpr VmForm vm_movem_form(uint16_t opcode) {
    const auto& forms = VM_MOVEM_FORMS<LOAD>;
    const uint32_t size = (((opcode & 0xFF) + 0xC0) >> 6) & 3;
    return forms[size * EA_KIND_COUNT + vm_ea_kind(opcode & 0x3F)];
}
