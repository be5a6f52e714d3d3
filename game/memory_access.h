#pragma once
// Game memory as the services see it: bytes and words at game addresses, always
// through vm_translate, and whole blocks that must lie inside the image.
#include <cstdint>

#include "game/image.h"
#include "vm/byte_order.h"
#include "vm/machine.h"

// Every walk over 16-bit game addresses visits at most this many positions:
// after that it has seen the whole address space and would only repeat itself.
inline constexpr uint32_t ADDRESS_SPACE_16 = 0x10000;

inline uint8_t game_peek(uint32_t address) { return *vm_translate(address); }
inline void game_poke(uint32_t address, uint8_t value) { *vm_translate(address) = value; }

// The second byte follows the first without a second translation; the spare
// bytes after the image keep a word at its last byte inside the allocation.
inline uint16_t game_peek_word(uint32_t address) { return read_be16(vm_translate(address)); }
inline void game_poke_word(uint32_t address, uint32_t value) { write_be16(vm_translate(address), value); }

// The position of `length` bytes from game address `address`, or nullptr when
// they do not lie wholly inside memory. A block is one run of host memory, so
// one that would run past the end is refused rather than wrapped.
inline uint8_t* game_memory_block(uint32_t address, uint32_t length) {
    if (address >= game.memory_size || length > game.memory_size - address) return nullptr;
    return vm_translate(address);
}

// Register shorthands for the services: Dn and An by number, sized.
inline uint32_t data_reg(uint32_t n, uint8_t size) { return vm_read_reg(n, size); }
inline uint32_t address_reg(uint32_t n, uint8_t size) { return vm_read_reg(8 + n, size); }
inline void set_data_reg(uint32_t n, uint8_t size, uint32_t value) { vm_write_reg(n, size, value); }
inline void set_address_reg(uint32_t n, uint8_t size, uint32_t value) { vm_write_reg(8 + n, size, value); }
