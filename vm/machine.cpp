/*
 * Holds the one machine record and sets it up in two independent parts: vm_reset covers registers,
 * flags, pc and count, vm_attach the memory, version and checkpoint. Neither touches `running`,
 * which vm_clear zeroes. Addresses that fail vm_translate's comparison end up here, where they
 * wrap or go to the fault hook.
 */
#include "vm/machine.h"

#include <cstring>

#include "vm/byte_order.h"
#include "vm/hooks.h"

MachineState machine;

void vm_clear() { machine = MachineState{}; }

void vm_reset() {
    std::memset(machine.data_regs, 0, sizeof machine.data_regs);
    std::memset(machine.address_regs, 0, sizeof machine.address_regs);
    // Must follow the memset, which would zero A7 again.
    write_be32(machine.address_regs[7], INITIAL_STACK_POINTER);
    machine.pc = 0;
    machine.flag_c = machine.flag_v = machine.flag_z = machine.flag_n = FLAG_CLEAR;
    machine.instruction_count = 0;
}

// Small images of older games are exactly 64 KiB, so their addresses wrap.
void vm_attach(uint8_t* memory, uint32_t memory_size, uint8_t version, uint32_t checkpoint_pc) {
    machine.memory = memory;
    machine.memory_size = memory_size;
    machine.addresses_wrap = version < 4 && memory_size == 0x10000;
    machine.version = version;
    machine.checkpoint_pc = checkpoint_pc;
}

// With a size of 0, no address passes vm_translate's comparison.
void vm_detach() { vm_attach(nullptr, 0, 0, VM_NO_CHECKPOINT); }

// Kept out of line: the hot path only tests the address.
uint8_t* vm_translate_beyond(uint32_t address) {
    // 0x10004 becomes 4; the mask fits because only an image of exactly 0x10000 bytes wraps.
    if (machine.addresses_wrap) return machine.memory + (address & 0xFFFF);
    return vm_translate_outside();
}

uint8_t* vm_translate_outside() {
    vm_hook_fault("Outside memory experience");
    // The instruction goes on at the image's first byte, so a write lands on address 0.
    return machine.memory;
}

uint32_t vm_read_reg(uint32_t number, uint8_t size) {
    if (number > 15) {
        vm_hook_fault("invalid register in read_reg");
        return 0;
    }
    uint8_t* bytes = vm_register_bytes(number);
    switch (size) {
        case SIZE_BYTE: return bytes[3];
        case SIZE_WORD: return read_be16(bytes + 2);
        default: return read_be32(bytes);
    }
}

void vm_write_reg(uint32_t number, uint8_t size, uint32_t value) {
    if (number > 15) {
        vm_hook_fault("invalid register in write_reg");
        return;
    }
    uint8_t* bytes = vm_register_bytes(number);
    switch (size) {
        // The other three bytes keep their values.
        case SIZE_BYTE: bytes[3] = static_cast<uint8_t>(value); break;
        case SIZE_WORD: write_be16(bytes + 2, value); break;
        default: write_be32(bytes, value); break;
    }
}

uint8_t vm_is_running() { return machine.running; }

void vm_stop() { machine.running = 0; }
