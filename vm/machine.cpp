/*
 * Holds the one machine record and the out-of-line work on it: clearing and resetting, translating
 * addresses past the image's end, and reading or writing registers by number. vm_translate comes
 * here only when its inline range test fails.
 */
#include "vm/machine.h"

#include <cstring>

#include "game/host.h"
#include "game/image.h"
#include "vm/byte_order.h"

MachineState machine;

void vm_clear() { machine = MachineState{}; }

// The running flag, line-F fields and decoder fields keep their values here.
void vm_reset() {
    std::memset(machine.data_regs, 0, sizeof machine.data_regs);
    std::memset(machine.address_regs, 0, sizeof machine.address_regs);
    write_be32(machine.address_regs[7], INITIAL_STACK_POINTER);
    machine.pc = 0;
    machine.flag_c = machine.flag_v = machine.flag_z = machine.flag_n = FLAG_CLEAR;
    machine.instruction_count = 0;
}

// Kept out of line: the hot path only tests the address.
uint8_t* vm_translate_beyond(uint32_t address) {
    // The image is exactly 64 KiB here, so the masked address is inside it: 0x12345 becomes
    // 0x2345.
    if (vm_addresses_wrap()) return game.memory + (address & 0xFFFF);
    return vm_translate_outside();
}

uint8_t* vm_translate_outside() {
    host_error("Outside memory experience");
    // If host_error returns, the caller still gets a usable pointer, to address 0.
    return game.memory;
}

uint32_t vm_read_reg(uint32_t number, uint8_t size) {
    if (number > 15) {
        host_error("invalid register in read_reg");
        return 0;
    }
    uint8_t* bytes = vm_register_bytes(number);
    switch (size) {
        // Big-endian storage puts the low byte last: 0x11223344 reads as 0x44, or 0x3344 as a
        // word.
        case SIZE_BYTE: return bytes[3];
        case SIZE_WORD: return read_be16(bytes + 2);
        default: return read_be32(bytes);
    }
}

void vm_write_reg(uint32_t number, uint8_t size, uint32_t value) {
    if (number > 15) {
        host_error("invalid register in write_reg");
        return;
    }
    uint8_t* bytes = vm_register_bytes(number);
    switch (size) {
        case SIZE_BYTE: bytes[3] = static_cast<uint8_t>(value); break;
        case SIZE_WORD: write_be16(bytes + 2, value); break;
        default: write_be32(bytes, value); break;
    }
}

uint8_t vm_is_running() { return machine.running; }

void vm_stop() { machine.running = 0; }
