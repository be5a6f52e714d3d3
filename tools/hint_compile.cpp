// ombtool hints: compiles a hint outline into a .hnt file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "help/ombtool_help.h"
#include "tools/cli.h"
#include "tools/hint_outline.h"
#include "tools/subcommands.h"

// Takes one outline path and one output path from the arguments, reads the outline into memory,
// has hint_compile_outline turn it into bytes and hands those to cli_write_file. Usage mistakes
// return through cli_usage_error before the outline is read; a failed read, compile or write
// returns EXIT_BAD_INPUT.
int ombtool_hints(int argc, char** argv) {
    const char* outline_path = nullptr;
    const char* output_path = nullptr;
    CliArgs args(argc, argv);
    while (args.advance()) {
        if (args.is("-h") || args.is("--help")) {
            std::fputs(HINTS_USAGE, stdout);
            return 0;
        }
        if (args.is("-o") || args.is("--output")) {
            if (!args.value(output_path)) return cli_usage_error("hints", "option '" + args.current + "' needs a value");
        } else if (args.is_option()) {
            return cli_usage_error("hints", "unknown option '" + args.current + "'");
        } else if (outline_path) {
            return cli_usage_error("hints", "unexpected argument '" + args.current + "'");
        } else {
            // advance() has already moved next past this argument, hence the - 1.
            outline_path = argv[args.next - 1];
        }
    }
    if (!outline_path) return cli_usage_error("hints", "no outline given");
    if (!output_path) return cli_usage_error("hints", "no output file given (-o FILE)");

    std::string outline;
    if (!cli_read_text(outline_path, outline)) return EXIT_BAD_INPUT;
    std::vector<uint8_t> file;
    HintCompileResult result = hint_compile_outline(outline, file);
    if (!result.ok) {
        // The line is 0 when no single line is at fault, as for an outline without headings or
        // hints.
        cli_source_errors(outline_path, SourceError{static_cast<int>(result.line), result.reason, result.later});
        return EXIT_BAD_INPUT;
    }
    // Reached only when the compile succeeded, so a faulty outline leaves an existing output file
    // as it was.
    if (!cli_write_file(output_path, file.data(), file.size())) return EXIT_BAD_INPUT;
    // text_bytes counts the zero that ends each text: "Key" adds 4.
    std::printf("%s: %u of %u menus and hint lists, %u hints, %zu of %zu bytes of text\n", output_path,
                unsigned{result.nodes}, unsigned{HINT_MAX_NODES}, unsigned{result.hints}, result.text_bytes,
                HINT_TEXT_SIZE);
    return 0;
}
