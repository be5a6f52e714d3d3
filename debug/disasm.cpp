/*
 * Adds the program's labels and the names of the game's services to the machine's own disassembly
 * of one instruction. disasm_instruction hands vm_disasm a callback for labels, then puts a note
 * about the service in front of any comment already there.
 */
#include "debug/disasm.h"

#include <string>

#include "game/services.h"

namespace {

// Gives symbol_label the form of a callback; `context` has to be the SymbolMap that
// disasm_instruction put into the names.
const char* label_of(const void* context, uint32_t address) {
    return symbol_label(static_cast<const SymbolMap*>(context), address);
}

// "PRINT_TEXT" as "print text"; numbers below the version's limit all read a character.
std::string service_name(uint8_t number, uint8_t version) {
    if (number < game_read_character_limit(version)) return "read character";
    const char* name = game_service_name(number).name;
    if (!name) return "nothing";
    std::string words;
    // Setting bit 0x20 turns 'P' (0x50) into 'p' (0x70) and leaves digits alone. The underscore is
    // handled apart, as the bit would make it 0x7F.
    for (const char* c = name; *c; ++c) words.push_back(*c == '_' ? ' ' : static_cast<char>(*c | 0x20));
    return words;
}

}  // namespace

DisasmInstruction disasm_instruction(const uint8_t* code, uint32_t size, uint32_t address, uint8_t version,
                                     const SymbolMap* symbols) {
    const VmDisasmNames names{label_of, symbols};
    DisasmInstruction out = vm_disasm(code, size, address, version, symbols ? &names : nullptr);
    // A negative number means that the instruction calls no service.
    if (out.service >= 0) {
        const auto number = static_cast<uint8_t>(out.service);
        std::string note = "service " + std::to_string(number) + ": " + service_name(number, version);
        out.comment = out.comment.empty() ? note : note + "; " + out.comment;
    }
    return out;
}
