#pragma once
// The one emulated processor and the operations on its registers, memory and stack.
#include <cstddef>
#include <cstdint>

#include "vm/byte_order.h"

enum OperandSize : uint8_t { SIZE_BYTE = 0, SIZE_WORD = 1, SIZE_LONG = 2 };

inline constexpr uint8_t FLAG_SET = 0xFF;
inline constexpr uint8_t FLAG_CLEAR = 0x00;
inline constexpr uint32_t INITIAL_STACK_POINTER = 0x0000FFFE;
// A checkpoint pc that no instruction word can have: it is odd.
inline constexpr uint32_t VM_NO_CHECKPOINT = 0xFFFFFFFF;

// Zero bytes the loader puts after the memory image: a long whose first byte is
// the image's last byte reads and writes three bytes past it.
inline constexpr uint32_t MEMORY_SPARE_BYTES = 4;

struct MachineState {
    // Registers are stored big-endian like longs in game memory, so an operand
    // is always "the position of its first byte", in a register or in memory.
    uint8_t data_regs[8][4];
    uint8_t address_regs[8][4];
    uint32_t pc;
    uint8_t flag_c, flag_v, flag_z, flag_n;  // 0x00 clear, 0xFF set; no X flag
    uint32_t instruction_count;
    uint8_t running;
    uint16_t line_f_call_address;
    uint16_t line_f_table_base;
    uint16_t line_f_direct_limit;

    // The memory the machine runs in, attached by its owner (vm_attach):
    // memory_size bytes followed by MEMORY_SPARE_BYTES zero bytes.
    uint8_t* memory;
    uint32_t memory_size;
    bool addresses_wrap;
    uint8_t version;         // the game's version, which picks a few rules
    uint32_t checkpoint_pc;  // vm_hook_checkpoint runs when pc reaches it

    // The last instruction word fetched, or extension word taken byte by byte
    // (a CCR immediate, a MOVEM mask): a service reads its number here.
    uint8_t opcode_high;
    uint8_t opcode_low;
    // The last memory operand's address, which mode 7 with register 5-7 reuses.
    uint32_t effective_address;
};

extern MachineState machine;

// Zeroes the whole record, line-F fields included (program start, tests).
void vm_clear();

// Registers, flags, pc and count as the loader leaves them for a new or restarted game.
void vm_reset();

// Gives the machine its memory, the game version whose rules it follows and
// the pc of the undo checkpoint; vm_detach takes the memory away again.
void vm_attach(uint8_t* memory, uint32_t memory_size, uint8_t version, uint32_t checkpoint_pc);
void vm_detach();

// The only way from a game address to a position in the memory image. Only the
// first byte is translated; a word or long that starts in the last bytes of the
// image runs on into the spare bytes the loader puts after it. Addresses inside
// the image need one comparison; the rest wrap or are reported out of line.
uint8_t* vm_translate_beyond(uint32_t address);
uint8_t* vm_translate_outside();
[[gnu::always_inline]] inline uint8_t* vm_translate(uint32_t address) {
    if (address < machine.memory_size) [[likely]] return machine.memory + address;
    return vm_translate_beyond(address);
}

// Register n (0-7 D0-D7, 8-15 A0-A7) as its four big-endian bytes; n must be
// below 16. The address registers follow the data registers directly, so the
// sixteen form one run of bytes in the machine.
inline uint8_t* vm_register_bytes(uint32_t number) {
    static_assert(offsetof(MachineState, address_regs) == offsetof(MachineState, data_regs) + sizeof machine.data_regs);
    return reinterpret_cast<uint8_t*>(&machine) + offsetof(MachineState, data_regs) + 4 * number;
}

// Where an operand of the given size lies inside a register: its low byte or low word.
inline uint8_t* vm_sized_pointer(uint8_t* register_bytes, uint8_t size) {
    return size == SIZE_BYTE ? register_bytes + 3 : size == SIZE_WORD ? register_bytes + 2 : register_bytes;
}

uint32_t vm_read_reg(uint32_t number, uint8_t size);
void vm_write_reg(uint32_t number, uint8_t size, uint32_t value);

// A7 goes down by 4, then the long is stored there.
inline void vm_push_long(uint32_t value) {
    const uint32_t sp = read_be32(machine.address_regs[7]) - 4;
    write_be32(machine.address_regs[7], sp);
    write_be32(vm_translate(sp), value);
}

// The long at A7, then A7 goes up by 4.
inline uint32_t vm_pop_long() {
    const uint32_t sp = read_be32(machine.address_regs[7]);
    const uint32_t value = read_be32(vm_translate(sp));
    write_be32(machine.address_regs[7], sp + 4);
    return value;
}

uint8_t vm_is_running();
void vm_stop();

// Executes one instruction; returns `running` afterwards (0: stopped).
uint8_t vm_step();

// Executes instructions until `budget` of them have run, the machine stops, a
// service trap has run (the host may then have something to do, such as a
// request that came while the service waited for input) or pc reaches the
// checkpoint after the first instruction. Returns `running`.
uint8_t vm_run(uint32_t budget);

uint32_t vm_instruction_count();
void vm_dump_registers();
