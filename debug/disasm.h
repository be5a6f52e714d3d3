#pragma once
// One instruction as `ombtool disasm`, the tracer and the debugger show it:
// the machine's text of it, its labels from the program's symbols and its
// service by the name the game's service table gives it.
#include <cstdint>

#include "debug/symbol_map.h"
#include "vm/disasm.h"

// `symbols` may be nullptr.
DisasmInstruction disasm_instruction(const uint8_t* code, uint32_t size, uint32_t address, uint8_t version,
                                     const SymbolMap* symbols);
