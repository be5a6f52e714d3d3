#pragma once
// The shared operations of the computing instructions. Each works on the
// destination at current_operand and the source at second_operand, both at
// field_size, writes the result back at current_operand and sets the flags.
#include <cstdint>

// r = d + s. C on a carry out; then V cleared and N, Z from r, except for an
// ADDQ to an address register in games of version 3 and later (only C).
void vm_add();
// The whole address register at current_operand plus the source sign-extended; no flags.
void vm_add_address();
void vm_sub();
void vm_sub_address();
// The flags of d - s, computed on a copy: the destination is not written.
void vm_cmp();
void vm_and();
void vm_or();
void vm_eor();

// Z from bit n of the operand: modulo 32 in a data register (the operand
// position moves to the byte that holds it), modulo 8 in a byte anywhere else.
// Returns n within that byte.
uint8_t vm_bit_test(uint8_t n);
// vm_bit_test, then BCHG, BCLR or BSET (by operation & 0xC0) on that bit.
void vm_bit_op(uint8_t operation, uint8_t n);
