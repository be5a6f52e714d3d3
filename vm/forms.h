#pragma once
// Instruction forms: each instruction is one template, specialised at compile
// time for its size and for the addressing mode of each operand, so that
// locating an operand compiles to a few loads and stores. A form runs one
// opcode: it locates its operands in the order the instruction reads them
// (extension words come in that order), reads and writes them, sets the flags
// and stores the pc it leaves. The table that vm_step indexes holds a form for
// every opcode word (step.cpp); the families are arithmetic.cpp, moves.cpp,
// flow.cpp, shifts_bits.cpp and conditions.cpp.
//
// Besides registers, memory and flags, a form keeps the opcode bytes up to
// date (the step fetches them; a MOVEM's mask and a CCR immediate replace
// them) and effective_address, which a later operand of mode 7/5-7/7 reuses.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "vm/byte_order.h"
#include "vm/conditions.h"
#include "vm/config.h"
#include "vm/hooks.h"
#include "vm/machine.h"
#include "vm/operands.h"

// What runs one opcode: word is the instruction word as vm_step loads it
// (below), pc the address of the word after it, chain how many instructions
// it may run after its own (vm_form_next). A form stores the pc the last
// instruction leaves and returns whether a batch may go on: while the machine
// runs, and never after a service trap.
using VmForm = uint8_t (*)(uint32_t word, uint32_t pc, uint32_t chain);

// The form of every instruction word as vm_step loads it (step.cpp).
extern VmForm vm_dispatch_forms[0x10000];

// Forms take the instruction word as vm_step loads it: its two bytes in memory
// order read as one host integer. The table of forms is indexed by that word,
// so the step needs no byte swap; a form takes the fields it needs from it.
constexpr uint32_t vm_word_of_opcode(uint32_t opcode) {
    if constexpr (std::endian::native == std::endian::little) return ((opcode & 0xFF) << 8) | (opcode >> 8);
    return opcode;
}

// Bits SHIFT to SHIFT + WIDTH - 1 of the opcode, all inside one of its bytes.
template <unsigned SHIFT, unsigned WIDTH>
[[gnu::always_inline]] constexpr uint32_t vm_opcode_field(uint32_t word) {
    static_assert(SHIFT / 8 == (SHIFT + WIDTH - 1) / 8, "a field lies in one byte");
    constexpr unsigned at = std::endian::native == std::endian::little ? SHIFT ^ 8 : SHIFT;
    return (word >> at) & ((1u << WIDTH) - 1);
}

// The register fields of bits 0-2 and 9-11 and the low byte.
[[gnu::always_inline]] constexpr uint32_t vm_opcode_low_register(uint32_t word) { return vm_opcode_field<0, 3>(word); }
[[gnu::always_inline]] constexpr uint32_t vm_opcode_high_register(uint32_t word) { return vm_opcode_field<9, 3>(word); }
[[gnu::always_inline]] constexpr uint32_t vm_opcode_low_byte(uint32_t word) { return vm_opcode_field<0, 8>(word); }

// The same two register fields in a form made for one pair of them: R is
// high * 8 + low, or VM_REGISTERS_FROM_WORD in a form for any. Only the shifts
// by a count in the opcode have a form per pair (DBcc has one per counter,
// its only register). Moves and arithmetic take their registers from the
// word: a form per register would send each instruction to a form of its own,
// a jump the host mispredicts on runs of like instructions.
inline constexpr uint32_t VM_REGISTERS_FROM_WORD = 64;

template <uint32_t R>
[[gnu::always_inline]] constexpr uint32_t vm_low_register(uint32_t word) {
    if constexpr (R < VM_REGISTERS_FROM_WORD) return R & 7;
    return vm_opcode_low_register(word);
}

template <uint32_t R>
[[gnu::always_inline]] constexpr uint32_t vm_high_register(uint32_t word) {
    if constexpr (R < VM_REGISTERS_FROM_WORD) return R >> 3;
    return vm_opcode_high_register(word);
}

// The R of an opcode's own registers, for the selectors.
constexpr uint32_t vm_registers_of(uint16_t opcode) { return ((opcode >> 9) & 7) * 8 + (opcode & 7); }

static_assert(vm_opcode_low_register(vm_word_of_opcode(0xD883)) == 3 &&
              vm_opcode_high_register(vm_word_of_opcode(0xD883)) == 4 &&
              vm_opcode_low_byte(vm_word_of_opcode(0x63F8)) == 0xF8 && vm_registers_of(0xD883) == 4 * 8 + 3);

// Reads an instruction word into opcode_high and opcode_low, which lie side by
// side in the machine, with one two-byte store, and returns it as a form takes it.
[[gnu::always_inline]] inline uint32_t vm_form_fetch_word(const uint8_t* at) {
    static_assert(offsetof(MachineState, opcode_low) == offsetof(MachineState, opcode_high) + 1);
    uint16_t bytes;
    std::memcpy(&bytes, at, 2);
    std::memcpy(reinterpret_cast<uint8_t*>(&machine) + offsetof(MachineState, opcode_high), &bytes, 2);
    return bytes;
}

// The same, returning the word's value (a MOVEM's mask).
[[gnu::always_inline]] inline uint32_t vm_form_fetch_opcode_bytes(const uint8_t* at) {
    return vm_host_to_be16(static_cast<uint16_t>(vm_form_fetch_word(at)));
}

// What a form carries while it runs: pc, which moves past the extension words
// it reads, and the number of its accesses outside the image. Forms report
// those when they end rather than when they happen: nothing else they do is
// seen by the host, so the reports come in the same order, and a form whose
// accesses all lie inside the image makes no call. Kept in registers, the
// count costs nothing in forms that touch no memory.
struct VmFormCursor {
    uint32_t pc;
    uint32_t outside;
};

// The body of a form: the instruction itself (vm_form_entry adds the ending).
using VmFormBody = void (*)(uint32_t word, VmFormCursor& at);

// vm_translate, with the report left to the end of the form.
[[gnu::always_inline]] inline uint8_t* vm_form_translate(uint32_t address, VmFormCursor& at) {
    if (address < machine.memory_size) [[likely]] return machine.memory + address;
    if (machine.addresses_wrap) return machine.memory + (address & 0xFFFF);
    ++at.outside;
    return machine.memory;
}

// vm_push_long and vm_pop_long through vm_form_translate.
[[gnu::always_inline]] inline void vm_form_push_long(uint32_t value, VmFormCursor& at) {
    const uint32_t sp = read_be32(machine.address_regs[7]) - 4;
    write_be32(machine.address_regs[7], sp);
    write_be32(vm_form_translate(sp, at), value);
}

[[gnu::always_inline]] inline uint32_t vm_form_pop_long(VmFormCursor& at) {
    const uint32_t sp = read_be32(machine.address_regs[7]);
    const uint32_t value = read_be32(vm_form_translate(sp, at));
    write_be32(machine.address_regs[7], sp + 4);
    return value;
}

// Reports `count` accesses outside the image and returns `running` (step.cpp).
uint8_t vm_form_report_outside(uint32_t count);

// A fault inside a form, after the accesses outside the image it made before.
inline void vm_form_fault(const char* message, VmFormCursor& at) {
    if (at.outside) vm_form_report_outside(at.outside);
    at.outside = 0;
    vm_hook_fault(message);
}

// After a form: up to `chain` more instructions, each form calling the next
// one's as its last act, which the compiler makes a jump. Anything out of the
// common way (a stop, the checkpoint, pc outside the image) goes back to vm_run.
// A build without the chain leaves the call out of every form: in the page a
// form that calls no other then needs no code to suspend the game's stack.
[[gnu::always_inline]] inline uint8_t vm_form_next(uint32_t chain) {
    MachineState& m = machine;
    if (VM_CHAIN_LIMIT == 0 || chain == 0 || !m.running) return m.running;
    const uint32_t pc = m.pc;
    if (pc == m.checkpoint_pc || pc >= m.memory_size) [[unlikely]] return 1;
    ++m.instruction_count;
    const uint32_t word = vm_form_fetch_word(m.memory + pc);
    return vm_dispatch_forms[word](word, pc + 2, chain - 1);
}

template <VmFormBody BODY>
uint8_t vm_form_entry(uint32_t word, uint32_t pc, uint32_t chain) {
    VmFormCursor at{pc, 0};
    BODY(word, at);
    if (at.outside) [[unlikely]] return vm_form_report_outside(at.outside);
    return vm_form_next(chain);
}

// The form made of a body.
template <VmFormBody BODY>
constexpr VmForm vm_form_of() {
    return vm_form_entry<BODY>;
}

// The addressing modes as one number: modes 0-6, then mode 7 by register, and
// EA_NONE for mode 7 with register 5-7, which reuses the last memory operand's address.
enum EaKind : uint8_t {
    EA_DATA,
    EA_ADDRESS,
    EA_INDIRECT,
    EA_POSTINCREMENT,
    EA_PREDECREMENT,
    EA_DISPLACEMENT,
    EA_INDEX,
    EA_ABSOLUTE_WORD,
    EA_ABSOLUTE_LONG,
    EA_PC_DISPLACEMENT,
    EA_PC_INDEX,
    EA_IMMEDIATE,
    EA_NONE,
    EA_ANY,  // a form for any kind, chosen at run time from the opcode
};
inline constexpr uint32_t EA_KIND_COUNT = 13;  // EA_ANY is no kind of operand

constexpr EaKind vm_ea_kind(uint32_t mode, uint32_t reg) {
    if (mode < 7) return static_cast<EaKind>(mode);
    return reg < 5 ? static_cast<EaKind>(7 + reg) : EA_NONE;
}

// The kind of the operand in an opcode's low six bits.
constexpr EaKind vm_ea_kind(uint32_t low_six_bits) { return vm_ea_kind((low_six_bits >> 3) & 7, low_six_bits & 7); }

constexpr bool vm_is_register_kind(EaKind kind) { return kind == EA_DATA || kind == EA_ADDRESS; }

// The address of the memory operand of kind K (not a register kind) and size
// S, register field n: extension words are read at pc and pc moves past them,
// (An)+ and -(An) step An by 1 << S (8 for size 3), and the address is kept
// in effective_address. Not yet translated.
template <EaKind K, uint8_t S>
[[gnu::always_inline]] inline uint32_t vm_form_address(uint32_t n, VmFormCursor& at) {
    static_assert(!vm_is_register_kind(K));
    MachineState& m = machine;
    const uint8_t r = static_cast<uint8_t>(n);
    uint32_t address;
    if constexpr (K == EA_INDIRECT) {
        address = vm_address_reg(r);
    } else if constexpr (K == EA_POSTINCREMENT) {
        address = vm_address_reg(r);
        vm_set_address_reg(r, address + (1u << S));
    } else if constexpr (K == EA_PREDECREMENT) {
        address = vm_address_reg(r) - (1u << S);
        vm_set_address_reg(r, address);
    } else if constexpr (K == EA_DISPLACEMENT) {
        address = vm_address_reg(r) + vm_sign_extend_word(read_be16(vm_form_translate(at.pc, at)));
        at.pc += 2;
    } else if constexpr (K == EA_INDEX) {
        const uint32_t base = vm_address_reg(r);
        const uint8_t* extension = vm_form_translate(at.pc, at);
        address = base + vm_brief_extension(extension[0], extension[1]);
        at.pc += 2;
    } else if constexpr (K == EA_ABSOLUTE_WORD) {
        address = read_be16(vm_form_translate(at.pc, at));
        at.pc += 2;
    } else if constexpr (K == EA_ABSOLUTE_LONG) {
        address = read_be32(vm_form_translate(at.pc, at));
        at.pc += 4;
    } else if constexpr (K == EA_PC_DISPLACEMENT) {
        address = at.pc + vm_sign_extend_word(read_be16(vm_form_translate(at.pc, at)));
        at.pc += 2;
    } else if constexpr (K == EA_PC_INDEX) {
        const uint8_t* extension = vm_form_translate(at.pc, at);
        address = at.pc + vm_brief_extension(extension[0], extension[1]);
        at.pc += 2;
    } else if constexpr (K == EA_IMMEDIATE) {
        address = S == SIZE_BYTE ? at.pc + 1 : at.pc;
        at.pc += S == SIZE_LONG ? 4 : 2;
    } else {
        address = m.effective_address;
    }
    m.effective_address = address;
    return address;
}

// The position of the operand of kind K and size S: inside a register (its
// low byte or low word for the smaller sizes), or in memory.
template <EaKind K, uint8_t S>
[[gnu::always_inline]] inline uint8_t* vm_form_operand(uint32_t n, VmFormCursor& at) {
    if constexpr (K == EA_DATA) return vm_sized_pointer(machine.data_regs[n], S);
    if constexpr (K == EA_ADDRESS) return vm_sized_pointer(machine.address_regs[n], S);
    if constexpr (!vm_is_register_kind(K)) return vm_form_translate(vm_form_address<K, S>(n, at), at);
}

// The same with the kind chosen at run time.
template <uint8_t S>
uint8_t* vm_form_operand_of_kind(EaKind kind, uint32_t n, VmFormCursor& at) {
    switch (kind) {
        case EA_DATA: return vm_form_operand<EA_DATA, S>(n, at);
        case EA_ADDRESS: return vm_form_operand<EA_ADDRESS, S>(n, at);
        case EA_INDIRECT: return vm_form_operand<EA_INDIRECT, S>(n, at);
        case EA_POSTINCREMENT: return vm_form_operand<EA_POSTINCREMENT, S>(n, at);
        case EA_PREDECREMENT: return vm_form_operand<EA_PREDECREMENT, S>(n, at);
        case EA_DISPLACEMENT: return vm_form_operand<EA_DISPLACEMENT, S>(n, at);
        case EA_INDEX: return vm_form_operand<EA_INDEX, S>(n, at);
        case EA_ABSOLUTE_WORD: return vm_form_operand<EA_ABSOLUTE_WORD, S>(n, at);
        case EA_ABSOLUTE_LONG: return vm_form_operand<EA_ABSOLUTE_LONG, S>(n, at);
        case EA_PC_DISPLACEMENT: return vm_form_operand<EA_PC_DISPLACEMENT, S>(n, at);
        case EA_PC_INDEX: return vm_form_operand<EA_PC_INDEX, S>(n, at);
        case EA_IMMEDIATE: return vm_form_operand<EA_IMMEDIATE, S>(n, at);
        default: return vm_form_operand<EA_NONE, S>(n, at);
    }
}

// The kind that a form is made for: the kinds that pay, and EA_ANY for the
// rest, rare in game code, and for size 3, which computes nothing. The forms
// for EA_ANY are the same templates, the kind found at run time.
constexpr EaKind vm_paying_kind(EaKind kind, uint32_t size) {
    if (size == 3 || kind == EA_ABSOLUTE_LONG || kind == EA_PC_INDEX || kind == EA_NONE) return EA_ANY;
    return kind;
}

// The operand of the opcode's low six bits (mode, then register) of kind K,
// or of the kind that those bits give for EA_ANY.
template <EaKind K, uint8_t S>
[[gnu::always_inline]] inline uint8_t* vm_form_source(uint32_t word, VmFormCursor& at) {
    if constexpr (K == EA_ANY) {
        return vm_form_operand_of_kind<S>(vm_ea_kind(vm_opcode_field<0, 6>(word)), vm_opcode_low_register(word), at);
    } else {
        return vm_form_operand<K, S>(vm_opcode_low_register(word), at);
    }
}

// 0xFF when bit 0 is set, else 0x00, without a branch: results are data, and
// a branch on them is one the host cannot predict.
[[gnu::always_inline]] inline uint8_t vm_flag_of_bit(uint32_t bit) { return static_cast<uint8_t>(0u - (bit & 1)); }

// Operand values at a size known at compile time.
template <uint8_t S>
[[gnu::always_inline]] inline uint32_t vm_read_at(const uint8_t* p) {
    if constexpr (S == SIZE_BYTE) return p[0];
    if constexpr (S == SIZE_WORD) return read_be16(p);
    if constexpr (S != SIZE_BYTE && S != SIZE_WORD) return read_be32(p);
}

template <uint8_t S>
[[gnu::always_inline]] inline void vm_write_at(uint8_t* p, uint32_t value) {
    if constexpr (S == SIZE_BYTE) {
        p[0] = static_cast<uint8_t>(value);
    } else if constexpr (S == SIZE_WORD) {
        write_be16(p, value);
    } else {
        write_be32(p, value);
    }
}

template <uint8_t S>
inline constexpr uint32_t VM_SIZE_MASK = S == SIZE_BYTE ? 0xFFu : S == SIZE_WORD ? 0xFFFFu : 0xFFFFFFFFu;

// N and Z of a value already reduced to size S, as vm_set_nz reads them.
template <uint8_t S>
[[gnu::always_inline]] inline void vm_form_set_nz(uint32_t value) {
    machine.flag_n = vm_flag_of_bit(value >> ((8u << S) - 1));
    machine.flag_z = vm_flag_of_bit(value == 0);
}

// The four flags, flag_c to flag_n, as one host-order long, for a store of
// all four at once: they lie side by side in the machine.
constexpr uint32_t vm_flags_long(uint8_t c, uint8_t v, uint8_t z, uint8_t n) {
    if constexpr (std::endian::native == std::endian::little) return c | v << 8 | z << 16 | uint32_t{n} << 24;
    return uint32_t{c} << 24 | v << 16 | z << 8 | n;
}

// N and Z of every byte result, with C and V clear. Working out N and Z takes
// the host longer than reading them here.
inline constexpr auto VM_BYTE_FLAGS = [] {
    std::array<uint32_t, 256> flags{};
    for (uint32_t value = 0; value < 256; ++value) {
        flags[value] = vm_flags_long(FLAG_CLEAR, FLAG_CLEAR, value == 0 ? FLAG_SET : FLAG_CLEAR,
                                     value & 0x80 ? FLAG_SET : FLAG_CLEAR);
    }
    return flags;
}();

// C as given, V clear, N and Z of a value already reduced to size S.
template <uint8_t S>
[[gnu::always_inline]] inline void vm_form_set_flags(uint8_t c, uint32_t value) {
    MachineState& m = machine;
    if constexpr (S == SIZE_BYTE) {
        static_assert(offsetof(MachineState, flag_n) == offsetof(MachineState, flag_c) + 3);
        const uint32_t flags = VM_BYTE_FLAGS[value] | vm_flags_long(c, 0, 0, 0);
        std::memcpy(&m.flag_c, &flags, 4);
    } else {
        m.flag_c = c;
        m.flag_v = FLAG_CLEAR;
        vm_form_set_nz<S>(value);
    }
}

// Marks the taken side of a branch of the game's code, so that the compiler
// keeps it a branch rather than a conditional move. The host then predicts the
// game's branch and runs on into the next instruction; a conditional move
// would make the next fetch wait for the flags.
[[gnu::always_inline]] inline void vm_keep_branch() { asm volatile(""); }

// vm_test_condition for a condition known at compile time.
template <uint8_t C>
[[gnu::always_inline]] inline bool vm_form_condition() {
    const MachineState& m = machine;
    if constexpr (C == 0) return true;
    if constexpr (C == 1) return false;
    if constexpr (C == 2) return !(m.flag_c | m.flag_z);
    if constexpr (C == 3) return m.flag_c | m.flag_z;
    if constexpr (C == 4) return !m.flag_c;
    if constexpr (C == 5) return m.flag_c;
    if constexpr (C == 6) return !m.flag_z;
    if constexpr (C == 7) return m.flag_z;
    if constexpr (C == 8) return !m.flag_v;
    if constexpr (C == 9) return m.flag_v;
    if constexpr (C == 10 || C == 12) return !m.flag_n;
    if constexpr (C == 11 || C == 13) return m.flag_n;
    if constexpr (C == 14) return !(m.flag_n | m.flag_z);
    if constexpr (C == 15) return m.flag_n | m.flag_z;
}

// A table of forms indexed by a number that encodes the template arguments,
// for the selectors: MAKE(std::integral_constant<uint32_t, I>) gives the body of form I.
template <uint32_t N, typename Make>
constexpr auto vm_form_table(Make) {
    return []<uint32_t... I>(std::integer_sequence<uint32_t, I...>) {
        return std::array<VmForm, N>{vm_form_of<Make{}(std::integral_constant<uint32_t, I>{})>()...};
    }(std::make_integer_sequence<uint32_t, N>{});
}

// For instructions that take an address (a register operand is their error):
// the form Form<K>::run for each kind.
template <template <EaKind> typename Form>
inline constexpr auto VM_MEMORY_OPERAND_FORMS =
    vm_form_table<EA_KIND_COUNT>([](auto i) -> VmFormBody { return &Form<EaKind(i())>::run; });

template <template <EaKind> typename Form>
constexpr VmForm vm_memory_operand_form(uint16_t opcode) {
    return VM_MEMORY_OPERAND_FORMS<Form>[vm_ea_kind(opcode & 0x3F)];
}
