// ombtool symbols: the assembler include, made from the service table, the
// strings file and the dictionary source alone, so it exists before the code
// is assembled.
#include <cstdio>

#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "tools/include_writer.h"
#include "tools/subcommands.h"

// The loop only collects paths and switches; the checks for an output and at least one source come
// after it, so these may be given in any order. Inputs are then parsed and compiled, the include
// is built in memory, and the output file is written last, so a faulty input leaves it untouched.
int ombtool_symbols(int argc, char** argv) {
    const char* output = nullptr;
    const char* strings_path = nullptr;
    const char* dictionary_path = nullptr;
    IncludeSources sources;
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(SYMBOLS_USAGE, stdout);
            return 0;
        }
        if (args.is("--services")) {
            sources.services = true;
            continue;
        }
        // `target` points at the path variable that the option fills, which lets the three options
        // share one check for a missing value; null means the argument is none of them.
        const char** target = args.is("-o") || args.is("--output") ? &output
                              : args.is("--strings")                ? &strings_path
                              : args.is("--dictionary")             ? &dictionary_path
                                                                    : nullptr;
        if (!target) {
            if (!args.is_option()) return cli_usage_error("symbols", "unexpected argument '" + args.current + "'");
            return cli_usage_error("symbols", "unknown option '" + args.current + "'");
        }
        if (!args.value(*target)) return cli_usage_error("symbols", "option '" + args.current + "' needs a value");
    }
    if (!output) return cli_usage_error("symbols", "no output file given (-o FILE)");
    if (!sources.services && !strings_path && !dictionary_path)
        return cli_usage_error("symbols", "give --services, --strings or --dictionary");

    // `sources` keeps pointers to these objects, so they must live until include_write has
    // returned.
    std::vector<StringEntry> strings;
    DictionarySource dictionary;
    CompiledDictionary compiled;
    SourceError error;
    // Reused for the dictionary file: the entries parsed before that hold their own copies of
    // names and bytes.
    std::string text;
    if (strings_path) {
        if (!cli_read_text(strings_path, text)) return EXIT_BAD_INPUT;
        if (!strings_parse(text, strings, error)) {
            cli_source_errors(strings_path, error);
            return EXIT_BAD_INPUT;
        }
        sources.strings_path = strings_path;
        sources.strings = &strings;
    }
    if (dictionary_path) {
        if (!cli_read_text(dictionary_path, text)) return EXIT_BAD_INPUT;
        if (!dictionary_parse(text, dictionary, error)) {
            cli_source_errors(dictionary_path, error);
            return EXIT_BAD_INPUT;
        }
        // A compile fault comes as a bare message without a line, hence the 0 below.
        std::string message;
        if (!dictionary_compile(dictionary, compiled, message)) {
            cli_error(dictionary_path, 0, message);
            return EXIT_BAD_INPUT;
        }
        sources.dictionary_path = dictionary_path;
        sources.dictionary = &dictionary;
        sources.compiled = &compiled;
    }
    std::string include;
    // Filled in by include_write, so that its faults are reported under the file they belong to.
    std::string error_path;
    if (!include_write(sources, include, error_path, error)) {
        cli_source_errors(error_path, error);
        return EXIT_BAD_INPUT;
    }
    return cli_write_file(output, include.data(), include.size()) ? 0 : EXIT_BAD_INPUT;
}
