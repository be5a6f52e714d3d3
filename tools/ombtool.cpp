// ombtool: the authoring kit's one program, with a subcommand per job.
#include <cstdio>
#include <cstring>

#include "tools/subcommands.h"

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* summary;
};

// Tried in order; one row per subcommand.
const Subcommand subcommands[] = {
    {"pack", ombtool_pack, "build a .omb game file from code, strings and a dictionary"},
    {"symbols", ombtool_symbols, "write the assembler include for the strings and the dictionary"},
    {"info", ombtool_info, "summarise a .omb, .gfx or .hnt file"},
    {"hints", ombtool_hints, "compile a hint outline into a .hnt file"},
    {"pack-pictures", ombtool_pack_pictures, "build a .gfx picture file from indexed PNG images"},
    {"export-pictures", ombtool_export_pictures, "write the pictures of a .gfx file as PNG and animated PNG"},
};

void print_usage(std::FILE* out) {
    std::fprintf(out, "usage: ombtool COMMAND [ARGS...]\n\ncommands:\n");
    for (const auto& s : subcommands) std::fprintf(out, "  %-18s %s\n", s.name, s.summary);
    std::fprintf(out, "\n'ombtool COMMAND --help' describes a command.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage(stderr);
        return 2;
    }
    if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        print_usage(stdout);
        return 0;
    }
    if (!std::strcmp(argv[1], "--version")) {
        std::printf("ombtool %s\n", OMBRICE_VERSION);
        return 0;
    }
    for (const auto& s : subcommands)
        if (!std::strcmp(argv[1], s.name)) return s.run(argc - 1, argv + 1);
    std::fprintf(stderr, "ombtool: unknown command '%s' (see 'ombtool --help')\n", argv[1]);
    return 2;
}
