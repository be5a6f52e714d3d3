#include "vm/machine.h"

// Placeholder until the instruction step lands.
uint8_t vm_step() { return machine.running; }
void vm_dump_registers() {}
