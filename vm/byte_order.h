#pragma once
// Byte-order helpers for game memory, registers and every data file. They need
// no alignment; each access is one unaligned load or store, byte-swapped on a
// little-endian host, which the compiler turns into a single instruction or two.
#include <bit>
#include <cstdint>
#include <cstring>

inline uint16_t vm_host_to_be16(uint16_t v) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap16(v);
    return v;
}

inline uint32_t vm_host_to_be32(uint32_t v) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap32(v);
    return v;
}

inline uint16_t read_be16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return vm_host_to_be16(v);
}

inline uint32_t read_be32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return vm_host_to_be32(v);
}

inline void write_be16(uint8_t* p, uint32_t v) {
    const uint16_t be = vm_host_to_be16(static_cast<uint16_t>(v));
    std::memcpy(p, &be, 2);
}

inline void write_be32(uint8_t* p, uint32_t v) {
    const uint32_t be = vm_host_to_be32(v);
    std::memcpy(p, &be, 4);
}

inline uint16_t read_le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// A 32-bit value stored as two little-endian halves, the high half first.
inline uint32_t read_le16_pair(const uint8_t* p) {
    return (uint32_t{read_le16(p)} << 16) | read_le16(p + 2);
}
