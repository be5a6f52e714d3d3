#pragma once
// `ombtool info` for game files: a summary, or listings of the strings and
// the dictionary in the source forms that `ombtool pack` reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct GameInfoOptions {
    bool list_strings = false;
    bool list_dictionary = false;
    bool has_adjective_address = false;  // with list_dictionary: show section 6's lists
    uint32_t adjective_address = 0;      // game address of the lists
};

// Writes the listings asked for, or the summary when none is; problems go
// to stderr. Returns the exit status.
int info_game(const char* path, const uint8_t* bytes, size_t size, const GameInfoOptions& options, std::FILE* out);
