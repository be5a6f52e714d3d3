// A game's code from the fuzz data, read by the authoring kit as `ombtool
// disasm` and the checks of `ombtool pack` read it: every instruction stays
// inside the code and moves the listing on.
//   data: the version (low 3 bits of byte 0, up to 4), then the code
// OMBRICE_FUZZ_LINK: fuzz_tools
// OMBRICE_FUZZ_LINK: fuzz_core
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "debug/disasm.h"
#include "tools/game_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 0x20000) return 0;
    uint8_t version = data[0] & 7;
    if (version > 4) version = 4;
    const uint8_t* code = data + 1;
    uint32_t code_size = static_cast<uint32_t>(size - 1);
    for (uint32_t address = 0; address < code_size;) {
        DisasmInstruction instruction = disasm_instruction(code, code_size, address, version, nullptr);
        // The longest is a MOVEM that reads an absolute long for each of 16 registers.
        if (instruction.size < 1 || instruction.size > 68 || address + instruction.size > code_size ||
            instruction.text.empty())
            std::abort();
        address += instruction.size;
    }
    GameChecks checks = game_check(code, code_size, version);
    game_check_warnings(checks, false);
    return 0;
}
