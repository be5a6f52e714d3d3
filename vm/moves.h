#pragma once
// The shared operations of the moving instructions.

// Copies the source at second_operand to current_operand at field_size. Flags:
// C, V cleared and N, Z from the value, except for a move to an address
// register in games of version 2 and later, which leaves every flag alone.
void vm_move();
// LEA: the address register from bits 9-11 gets the operand's address.
void vm_lea();
// MOVEM registers to memory: the mask's bit 0 is A7, bit 15 is D0, whatever the mode.
void vm_movem_store();
// MOVEM memory to registers: the mask's bit 0 is D0, bit 15 is A7.
void vm_movem_load();
