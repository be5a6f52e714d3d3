#include <cstdio>

#include "tools/subcommands.h"

// Placeholders until the packer and the inspector land.
int ombtool_pack(int, char**) { std::fprintf(stderr, "ombtool pack: not built yet\n"); return 1; }
int ombtool_info(int, char**) { std::fprintf(stderr, "ombtool info: not built yet\n"); return 1; }
