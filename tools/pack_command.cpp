// ombtool pack: code, strings and dictionary in, a .omb game file out.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "tools/dictionary_binary.h"
#include "tools/game_checks.h"
#include "tools/game_file.h"
#include "tools/strings_source.h"
#include "tools/subcommands.h"
#include "tools/symbol_map.h"
#include "tools/text_codec.h"

namespace {

// The symbol map is searched for this exact name, so the label in the assembled code must match
// it.
constexpr const char* ADJECTIVE_LABEL = "dict_adjective_lists";

// The pointers refer to argv's own strings, and null means that the option was not given. The undo
// size and checkpoint stay text because they may name symbols, which are loaded only after all
// options are read.
struct PackOptions {
    const char* code = nullptr;
    const char* output = nullptr;
    const char* strings = nullptr;
    const char* dictionary = nullptr;
    const char* symbols = nullptr;
    const char* undo_size = nullptr;
    const char* checkpoint = nullptr;
    // -1 means not given, since 0 is a valid game version.
    int version = -1;
};

// 0 when the options are complete, else the exit status to return.
int read_options(int argc, char** argv, PackOptions& options) {
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(PACK_USAGE, stdout);
            // Help is done but packing must not go on, and 0 would mean that it should;
            // ombtool_pack turns this negative value into exit status 0.
            return -1;
        }
        if (!args.is_option()) {
            if (options.code) return cli_usage_error("pack", "more than one code file given");
            options.code = argv[args.next - 1];
            continue;
        }
        // The chain picks the field that receives the option's value, so one call to args.value
        // serves them all. A repeated option overwrites the earlier value, while a second code
        // file is refused above.
        const char** target = args.is("-o") || args.is("--output") ? &options.output
                              : args.is("--strings")                ? &options.strings
                              : args.is("--dictionary")             ? &options.dictionary
                              : args.is("--symbols")                ? &options.symbols
                              : args.is("--undo-size")              ? &options.undo_size
                              : args.is("--checkpoint")             ? &options.checkpoint
                                                                    : nullptr;
        // The version needs parsing, so its text goes into this local first. It is set only in the
        // pass that reads --version, which is what the test further down relies on.
        const char* version = nullptr;
        if (args.is("--version")) target = &version;
        if (!target) return cli_usage_error("pack", "unknown option '" + args.current + "'");
        if (!args.value(*target)) return cli_usage_error("pack", "option '" + args.current + "' needs a value");
        if (version) {
            uint32_t v = 0;
            if (!source_parse_number(version, v) || v > 4)
                return cli_usage_error("pack", "--version must be 0 to 4, not '" + std::string(version) + "'");
            options.version = static_cast<int>(v);
        }
    }
    if (!options.code) return cli_usage_error("pack", "no code file given");
    if (!options.output) return cli_usage_error("pack", "no output file given (-o FILE)");
    if (!options.strings) return cli_usage_error("pack", "no strings file given (--strings FILE)");
    if (options.version < 0) return cli_usage_error("pack", "no game version given (--version N)");
    return 0;
}

// Each step reports its own errors, so the caller only has to return a status. The texts are
// packed in the order in which the parser lists them.
bool load_strings(const char* path, PackedText& packed) {
    std::string source;
    if (!cli_read_text(path, source)) return false;
    std::vector<StringEntry> strings;
    SourceError error;
    if (!strings_parse(source, strings, error)) {
        cli_source_errors(path, error);
        return false;
    }
    std::vector<std::vector<uint8_t>> texts;
    for (const StringEntry& s : strings) texts.push_back(s.text);
    std::string message;
    if (!text_pack(texts, packed, message)) {
        cli_error(path, 0, message);
        return false;
    }
    return true;
}

// Goes through the sections in order and returns the line of the first word with an underscore. 0
// means none, so the caller can use the result as its condition.
int first_phrase_line(const DictionarySource& dictionary) {
    for (const DictionarySection& section : dictionary.sections)
        for (const DictionaryEntry& entry : section.entries)
            if (std::memchr(entry.word.data(), '_', entry.word.size())) return entry.line;
    return 0;
}

// Parse errors carry their own lines, while a compile error is reported for the file as a whole.
// The version affects only the warnings at the end, which leave the result true.
bool load_dictionary(const char* path, int version, CompiledDictionary& compiled) {
    std::string source;
    if (!cli_read_text(path, source)) return false;
    DictionarySource dictionary;
    SourceError error;
    if (!dictionary_parse(source, dictionary, error)) {
        cli_source_errors(path, error);
        return false;
    }
    std::string message;
    if (!dictionary_compile(dictionary, compiled, message)) {
        cli_error(path, 0, message);
        return false;
    }
    // Version-0 games match neither phrases nor synonyms; the entries still pack.
    if (version == 0) {
        if (int line = first_phrase_line(dictionary))
            cli_error(path, line, "warning: version-0 games do not match \"_\" against a gap between words");
        // The size is tested first because the dictionary may have too few sections to index this
        // one.
        if (dictionary.sections.size() > SYNONYM_SECTION && !dictionary.sections[SYNONYM_SECTION].entries.empty())
            cli_error(path, dictionary.sections[SYNONYM_SECTION].line, "warning: version-0 games do not look synonyms up");
    }
    return true;
}

// A stale include would leave the game with adjective lists that no longer
// match the dictionary's section 6; the symbols show where they were assembled.
bool check_adjectives(const PackOptions& options, const SymbolMap& symbols, const std::vector<uint8_t>& code,
                      const CompiledDictionary& dictionary) {
    auto found = symbols.values.find(ADJECTIVE_LABEL);
    // Code without the label has no lists to compare, so it passes.
    if (found == symbols.values.end()) return true;
    // The 64-bit type keeps the sums below from wrapping round to a small value that would pass.
    // Lists of 0x20 bytes at 0xFFE0 end exactly at 0x10000 and are accepted; at 0xFFE1 they are
    // refused.
    uint64_t address = found->second;
    const std::vector<uint8_t>& lists = dictionary.adjective_lists;
    if (address + lists.size() > 0x10000) {
        cli_error(options.code, 0, std::string(ADJECTIVE_LABEL) + " lies at " + source_hex(found->second) +
                                       "; the look-up reaches it through a 16-bit address");
        return false;
    }
    // The address serves as an offset into the code file. The length test must come first, since
    // std::equal would otherwise read past the end of the code.
    if (address + lists.size() > code.size() ||
        !std::equal(lists.begin(), lists.end(), code.begin() + static_cast<long>(address))) {
        cli_error(options.code, 0, std::string("the adjective lists at ") + ADJECTIVE_LABEL + " differ from " +
                                       options.dictionary + "; assemble the code again with a fresh include");
        return false;
    }
    return true;
}

// The option's name stands where a file name would in the error message. `symbols` is null when no
// symbol file was given.
bool resolve_value(const char* option, const char* text, const SymbolMap* symbols, uint32_t& value) {
    std::string message;
    if (symbol_value(text, symbols, value, message)) return true;
    cli_error(option, 0, message);
    return false;
}

// Loads and checks every input before the last statement writes the output, so a mistake found on
// the way leaves an existing output file as it was.
int pack(const PackOptions& options) {
    std::vector<uint8_t> code;
    if (!cli_read_file(options.code, code)) return EXIT_BAD_INPUT;
    if (code.empty()) {
        cli_error(options.code, 0, "the code file is empty");
        return EXIT_BAD_INPUT;
    }
    PackedText text;
    if (!load_strings(options.strings, text)) return EXIT_BAD_INPUT;
    // Without --dictionary this stays as constructed, and its bytes go into the game file like
    // that.
    CompiledDictionary dictionary;
    if (options.dictionary && !load_dictionary(options.dictionary, options.version, dictionary)) return EXIT_BAD_INPUT;

    std::optional<SymbolMap> symbols;
    if (options.symbols) {
        if (!symbol_map_load(options.symbols, symbols.emplace())) return EXIT_BAD_INPUT;
        // The comparison needs both files: the symbols give the place, the dictionary the expected
        // bytes.
        if (options.dictionary && !check_adjectives(options, *symbols, code, dictionary)) return EXIT_BAD_INPUT;
    }
    // The map stays owned by `symbols`, which must outlive this pointer; null stands for no symbol
    // file.
    const SymbolMap* map = symbols ? &*symbols : nullptr;

    GameFileHeader header;
    header.version = static_cast<uint8_t>(options.version);
    header.decode_table_offset = text.decode_table_offset;
    // This value stays in the header unless --checkpoint replaces it.
    header.undo_checkpoint_pc = NO_CHECKPOINT;
    // The memory size depends on the version and the code's length, and it is the upper limit for
    // the undo size. An undo size equal to it is accepted.
    uint32_t memory_size = game_file_memory_size(header.version, static_cast<uint32_t>(code.size()));
    if (options.undo_size) {
        if (!resolve_value("--undo-size", options.undo_size, map, header.undo_size)) return EXIT_BAD_INPUT;
        if (header.undo_size > memory_size) {
            cli_error("--undo-size", 0, std::to_string(header.undo_size) + " is more than the game's " +
                                            std::to_string(memory_size) + " bytes of memory");
            return EXIT_BAD_INPUT;
        }
    }
    if (options.checkpoint) {
        if (!resolve_value("--checkpoint", options.checkpoint, map, header.undo_checkpoint_pc)) return EXIT_BAD_INPUT;
        uint32_t pc = header.undo_checkpoint_pc;
        // The marker for no checkpoint may be given explicitly and skips the range test. With 100
        // bytes of code, 98 is the last address accepted: 99 is odd and 100 lies outside.
        if (pc != NO_CHECKPOINT && (pc % 2 != 0 || pc >= code.size())) {
            cli_error("--checkpoint", 0, source_hex(pc) + " is not an even address inside the " +
                                             std::to_string(code.size()) + " bytes of code");
            return EXIT_BAD_INPUT;
        }
    }

    // The hint file is made apart, so only the code's own mistakes are told here.
    GameChecks checks = game_check(code.data(), static_cast<uint32_t>(code.size()), header.version);
    // Warnings are only printed; the game is still built.
    for (const std::string& warning : game_check_warnings(checks, true)) cli_error(options.code, 0, "warning: " + warning);

    std::vector<uint8_t> file = game_file_build(header, code, text.bank1, text.bank2, dictionary.bytes);
    return cli_write_file(options.output, file.data(), file.size()) ? 0 : EXIT_BAD_INPUT;
}

}  // namespace

int ombtool_pack(int argc, char** argv) {
    PackOptions options;
    int status = read_options(argc, argv, options);
    // A negative status comes from --help and ends in success; a usage error's status is passed on
    // unchanged.
    if (status != 0) return status < 0 ? 0 : status;
    return pack(options);
}
