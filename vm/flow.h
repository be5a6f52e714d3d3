#pragma once
// Branching, shared by the branch instructions, DBcc and the compact BSR.
#include <cstdint>

// A displacement byte d: pc += d sign-extended; d = 0 means a 16-bit
// displacement follows, relative to its own address, and pc is not moved past it.
void vm_branch(uint8_t displacement);
