#pragma once
// The operand decoder: opcode fields, extension words and effective addresses.
// An operand always ends up as the position of its first byte, inside a
// register, in game memory or in the scratch bytes, and every instruction then
// reads and writes it big-endian at its size, wherever it lies.
// Everything here runs several times per instruction, so it is all inline.
#include <cstdint>

#include "vm/byte_order.h"
#include "vm/machine.h"

inline uint32_t vm_sign_extend_byte(uint32_t value) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(value)));
}

inline uint32_t vm_sign_extend_word(uint32_t value) {
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(value)));
}

inline uint32_t vm_address_reg(uint8_t n) { return read_be32(machine.address_regs[n]); }

inline void vm_set_address_reg(uint8_t n, uint32_t value) { write_be32(machine.address_regs[n], value); }

// Reads the word at pc into the opcode bytes and moves pc past it. Also used for
// the extension words that are taken byte by byte (CCR immediates, MOVEM masks).
inline void vm_fetch_word() {
    const uint8_t* p = vm_translate(machine.pc);
    machine.opcode_high = p[0];
    machine.opcode_low = p[1];
    machine.pc += 2;
}

// Register, mode and size fields of an opcode byte (size 3 is kept as it is).
inline void vm_set_fields(uint8_t b) {
    machine.field_reg = b & 7;
    machine.field_mode = (b >> 3) & 7;
    machine.field_size = (b >> 6) & 3;
}

// Brief extension word: index register in the top nibble (whole, or low word
// sign-extended when bit 11 is clear) plus an 8-bit displacement.
inline uint32_t vm_brief_extension(uint8_t high, uint8_t low) {
    uint32_t index = read_be32(vm_register_bytes(high >> 4));
    if (!(high & 8)) index = vm_sign_extend_word(index);
    return index + vm_sign_extend_byte(low);
}

// Locates the operand that field_mode, field_reg and field_size describe and
// consumes its extension words at pc.
inline void vm_decode_operand() {
    MachineState& m = machine;
    const uint8_t n = m.field_reg;
    switch (m.field_mode) {
        case 0:
            m.current_operand = vm_sized_pointer(m.data_regs[n], m.field_size);
            m.operand_in_memory = false;
            return;
        case 1:
            m.current_operand = vm_sized_pointer(m.address_regs[n], m.field_size);
            m.operand_in_memory = false;
            return;
        case 2:
            m.effective_address = vm_address_reg(n);
            break;
        case 3:
            m.effective_address = vm_address_reg(n);
            vm_set_address_reg(n, m.effective_address + (1u << m.field_size));
            break;
        case 4:
            m.effective_address = vm_address_reg(n) - (1u << m.field_size);
            vm_set_address_reg(n, m.effective_address);
            break;
        case 5:
            m.effective_address = vm_address_reg(n) + vm_sign_extend_word(read_be16(vm_translate(m.pc)));
            m.pc += 2;
            break;
        case 6: {
            // The extension word goes through the opcode bytes; put the opcode back.
            const uint8_t high = m.opcode_high;
            const uint8_t low = m.opcode_low;
            const uint32_t base = vm_address_reg(n);
            vm_fetch_word();
            m.effective_address = base + vm_brief_extension(m.opcode_high, m.opcode_low);
            m.opcode_high = high;
            m.opcode_low = low;
            break;
        }
        default:
            switch (n) {
                case 0:  // absolute word, zero-extended
                    m.effective_address = read_be16(vm_translate(m.pc));
                    m.pc += 2;
                    break;
                case 1:  // absolute long
                    m.effective_address = read_be32(vm_translate(m.pc));
                    m.pc += 4;
                    break;
                case 2:  // (d16,PC), relative to the extension word
                    m.effective_address = m.pc + vm_sign_extend_word(read_be16(vm_translate(m.pc)));
                    m.pc += 2;
                    break;
                case 3: {  // (d8,PC,Xn), extension word read in place
                    const uint8_t* p = vm_translate(m.pc);
                    m.effective_address = m.pc + vm_brief_extension(p[0], p[1]);
                    m.pc += 2;
                    break;
                }
                case 4:  // immediate: the data inside the instruction
                    m.effective_address = m.field_size == SIZE_BYTE ? m.pc + 1 : m.pc;
                    m.pc += m.field_size == SIZE_LONG ? 4 : 2;
                    break;
                default:  // no such mode: reuse the last memory operand's address
                    break;
            }
            break;
    }
    m.operand_in_memory = true;
    m.current_operand = vm_translate(m.effective_address);
}

// second_operand = register (b >> 1) & 7, a data register or an address register.
inline void vm_select_register(bool is_data, uint8_t b) {
    const uint8_t n = (b >> 1) & 7;
    machine.second_operand = is_data ? machine.data_regs[n] : machine.address_regs[n];
}

inline void vm_select_register_sized(bool is_data, uint8_t b) {
    vm_select_register(is_data, b);
    machine.second_operand = vm_sized_pointer(machine.second_operand, machine.field_size);
}

inline void vm_swap_operands() {
    uint8_t* first = machine.current_operand;
    machine.current_operand = machine.second_operand;
    machine.second_operand = first;
}

// The immediate group: the data follows the opcode and comes before the
// destination's extension words, so the source points straight into the code.
inline void vm_decode_immediate_source() {
    vm_set_fields(machine.opcode_low);
    machine.second_operand = vm_translate(machine.pc);
    if (machine.field_size == SIZE_BYTE) ++machine.second_operand;
    machine.pc += machine.field_size == SIZE_LONG ? 4 : 2;
    vm_decode_operand();
}

// Operand values at a size, read and written big-endian. Size 3 reads as a long
// here; the instructions that can meet it test for it first.
inline uint32_t vm_read_sized(const uint8_t* p, uint8_t size) {
    return size == SIZE_BYTE ? p[0] : size == SIZE_WORD ? read_be16(p) : read_be32(p);
}

inline void vm_write_sized(uint8_t* p, uint8_t size, uint32_t value) {
    if (size == SIZE_BYTE) {
        p[0] = static_cast<uint8_t>(value);
    } else if (size == SIZE_WORD) {
        write_be16(p, value);
    } else {
        write_be32(p, value);
    }
}
