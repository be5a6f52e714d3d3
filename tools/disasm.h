#pragma once
// The disassembler of `ombtool disasm`: one instruction at a time, read as
// this machine runs it. The dispatch list of the machine picks the meaning of
// each opcode word; service traps get their names, line-F words the call they
// make, and words the machine does not run are marked.
#include <cstdint>
#include <string>

#include "tools/symbol_map.h"

struct DisasmInstruction {
    uint32_t size = 2;    // bytes, opcode and extension words; 1 only for an odd last byte
    std::string text;     // "move.w  #$1,d0"
    std::string comment;  // what this machine makes of it, when that needs saying; may be empty
    bool cut_short = false;  // its extension words run past the end of the code
};

// Reads the instruction at `address` of `code` (the memory image from
// address 0, `size` bytes). `symbols` names branch targets and may be nullptr.
DisasmInstruction disasm_instruction(const uint8_t* code, uint32_t size, uint32_t address, uint8_t version,
                                     const SymbolMap* symbols);
