#pragma once
// The pieces of operand decoding that every addressing mode shares: sign
// extension, address registers and the brief extension word. The modes
// themselves are located in forms.h. An operand always ends up as the
// position of its first byte, inside a register or in game memory, and every
// instruction then reads and writes it big-endian at its size.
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

// Brief extension word: index register in the top nibble (whole, or low word
// sign-extended when bit 11 is clear) plus an 8-bit displacement.
inline uint32_t vm_brief_extension(uint8_t high, uint8_t low) {
    uint32_t index = read_be32(vm_register_bytes(high >> 4));
    if (!(high & 8)) index = vm_sign_extend_word(index);
    return index + vm_sign_extend_byte(low);
}
