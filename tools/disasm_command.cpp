// ombtool disasm: a game's code, one instruction a line, as this machine runs it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "debug/disasm.h"
#include "tools/game_file.h"
#include "tools/subcommands.h"
#include "tools/symbol_map.h"

namespace {

// The fields point into argv, and null means the option was not given. --from and --count stay
// text here because --from may be a symbol, which can only be looked up once the symbol map is
// loaded.
struct DisasmOptions {
    const char* game = nullptr;
    const char* symbols = nullptr;
    const char* from = nullptr;
    const char* count = nullptr;
};

// Hex bytes are shown in whole pairs, so a lone odd last byte, which has size 1, leaves the hex
// column empty.
void print_instruction(const uint8_t* code, uint32_t address, const DisasmInstruction& instruction) {
    std::string words;
    for (uint32_t i = 0; i + 1 < instruction.size; i += 2) {
        char word[8];
        std::snprintf(word, sizeof word, "%s%02X%02X", i ? " " : "", code[address + i], code[address + i + 1]);
        words += word;
    }
    std::string comment = instruction.comment;
    if (instruction.cut_short) comment += std::string(comment.empty() ? "" : "; ") + "cut short by the end of the code";
    std::string line = instruction.text;
    // Comments line up at column 32 of the instruction text: "move.w  #$1,d0" has 14 characters
    // and gets 18 spaces. Text of 32 characters or more gets one space, so the subtraction cannot
    // wrap.
    if (!comment.empty()) line += std::string(line.size() < 32 ? 32 - line.size() : 1, ' ') + "| " + comment;
    std::printf("%08X  %-24s  %s\n", address, words.c_str(), line.c_str());
}

int disassemble(const DisasmOptions& options) {
    std::vector<uint8_t> bytes;
    if (!cli_read_file(options.game, bytes)) return EXIT_BAD_INPUT;
    GameFileView game;
    std::string message;
    if (!game_file_parse(bytes.data(), bytes.size(), game, message)) {
        cli_error(options.game, 0, message);
        return EXIT_BAD_INPUT;
    }
    std::optional<SymbolMap> symbols;
    // The map is built in place only when --symbols was given. Otherwise the optional stays empty
    // and the lookups below get a null map.
    if (options.symbols && !symbol_map_load(options.symbols, symbols.emplace())) return EXIT_BAD_INPUT;
    const SymbolMap* map = symbols ? &*symbols : nullptr;
    const uint32_t size = game.header.code_size;
    uint32_t address = 0;
    // This must follow the loading of the map, since the value may be a symbol name. Without
    // --from the listing starts at address 0.
    if (options.from && !symbol_value(options.from, map, address, message))
        return cli_usage_error("disasm", "--from '" + std::string(options.from) + "': " + message);
    if (address >= size)
        return cli_usage_error("disasm", "--from '" + std::string(options.from) + "' is past the end of the " +
                                             std::to_string(size) + " bytes of code");
    // Without --count the limit is so high that the end of the code stops the loop first.
    uint32_t count = UINT32_MAX;
    if (options.count && (!source_parse_number(options.count, count) || count == 0))
        return cli_usage_error("disasm", "--count must be a number above 0, not '" + std::string(options.count) + "'");
    for (uint32_t listed = 0; listed < count && address < size; ++listed) {
        if (const char* label = symbol_label(map, address)) std::printf("%s:\n", label);
        DisasmInstruction instruction = disasm_instruction(game.code, size, address, game.header.version, map);
        print_instruction(game.code, address, instruction);
        // The step is the size just decoded, so a start in the middle of an instruction is not
        // corrected: the words are read as they fall from there.
        address += instruction.size;
    }
    return 0;
}

}  // namespace

int ombtool_disasm(int argc, char** argv) {
    DisasmOptions options;
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(DISASM_USAGE, stdout);
            return 0;
        }
        if (!args.is_option()) {
            if (options.game) return cli_usage_error("disasm", "unexpected argument '" + args.current + "'");
            // Keeps the argv pointer of the argument just read, as the options struct outlives
            // this turn of the loop while args.current changes with it.
            options.game = argv[args.next - 1];
            continue;
        }
        // Picks the field that the option's value goes into, so that one check below serves all
        // three options.
        const char** target = args.is("--symbols") ? &options.symbols
                               : args.is("--from")  ? &options.from
                               : args.is("--count") ? &options.count
                                                    : nullptr;
        if (!target) return cli_usage_error("disasm", "unknown option '" + args.current + "'");
        if (!args.value(*target)) return cli_usage_error("disasm", "option '" + args.current + "' needs a value");
    }
    if (!options.game) return cli_usage_error("disasm", "no game file given");
    return disassemble(options);
}
