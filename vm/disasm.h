#pragma once
// The text of one instruction, read as this machine runs it: the dispatch
// list picks the meaning of each opcode word, line-F words get the call they
// make, and words the machine does not run are marked. Labels and service
// names belong to the program and the game, which the caller knows.
#include <cstdint>
#include <string>

struct DisasmInstruction {
    uint32_t size = 2;    // bytes, opcode and extension words; 1 only for an odd last byte
    std::string text;     // "move.w  #$1,d0"
    std::string comment;  // what this machine makes of it, when that needs saying; may be empty
    bool cut_short = false;  // its extension words run past the end of the code
    int16_t service = -1;    // the service number of a service trap, else -1
};

// Names for branch targets and absolute addresses: `label` gives the name at
// an address, or nullptr.
struct VmDisasmNames {
    const char* (*label)(const void* context, uint32_t address);
    const void* context;
};

// Reads the instruction at `address` of `code` (the memory image from
// address 0, `size` bytes). `names` may be nullptr.
DisasmInstruction vm_disasm(const uint8_t* code, uint32_t size, uint32_t address, uint8_t version,
                            const VmDisasmNames* names);
