#pragma once
// Condition codes: the flags as bytes, and the sixteen branch conditions.
// Flags hold 0x00 or 0xFF, so NOT is XOR 0xFF and flags combine with OR.
// There is no X flag, and nothing but the flag instructions ever sets V.
#include <cstdint>

#include "vm/byte_order.h"
#include "vm/machine.h"

inline uint8_t vm_flag(bool set) { return set ? FLAG_SET : FLAG_CLEAR; }

// Non-zero when the condition in the low four bits holds. The signed tests
// look at N and Z only: GE is PL and LT is MI, whatever V says.
inline uint8_t vm_test_condition(uint8_t code) {
    const MachineState& m = machine;
    switch (code & 15) {
        case 0: return FLAG_SET;                                       // T
        case 1: return FLAG_CLEAR;                                     // F
        case 2: return static_cast<uint8_t>((m.flag_c | m.flag_z) ^ 0xFF);  // HI
        case 3: return m.flag_c | m.flag_z;                            // LS
        case 4: return m.flag_c ^ 0xFF;                                // CC
        case 5: return m.flag_c;                                       // CS
        case 6: return m.flag_z ^ 0xFF;                                // NE
        case 7: return m.flag_z;                                       // EQ
        case 8: return m.flag_v ^ 0xFF;                                // VC
        case 9: return m.flag_v;                                       // VS
        case 10: return m.flag_n ^ 0xFF;                               // PL
        case 11: return m.flag_n;                                      // MI
        case 12: return m.flag_n ^ 0xFF;                               // GE
        case 13: return m.flag_n;                                      // LT
        case 14: return static_cast<uint8_t>((m.flag_n | m.flag_z) ^ 0xFF);  // GT
        default: return m.flag_n | m.flag_z;                           // LE
    }
}
