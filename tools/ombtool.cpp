// ombtool: the authoring kit's one program, with a subcommand per job.
#include <cstdio>
#include <cstring>

#include "help/ombtool_help.h"
#include "tools/subcommands.h"

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

// Tried in order; one row per subcommand.
const Subcommand subcommands[] = {
    {"new", ombtool_new},
    {"pack", ombtool_pack},
    {"symbols", ombtool_symbols},
    {"info", ombtool_info},
    {"hints", ombtool_hints},
    {"pack-pictures", ombtool_pack_pictures},
    {"export-pictures", ombtool_export_pictures},
    {"disasm", ombtool_disasm},
};

// The list of commands is in the usage, made from docs/man/ombtool.txt.
void print_usage(std::FILE* out) { std::fputs(OMBTOOL_USAGE, out); }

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
