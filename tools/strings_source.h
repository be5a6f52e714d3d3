#pragma once
// The strings file: the game's texts, one named string after another, in the
// order that gives their numbers.
//
//     # a comment line
//     welcome: Welcome to the sample.^
//     room:
//         You are in a small room.   <- indented lines continue the string,
//         A door leads north.^          joined with one space
//
// "\" at the end of a line joins the next without a space; no space is put
// after a piece that ends in "^" or "~". Escapes are those of source_unescape.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/source_text.h"

struct StringEntry {
    std::string name;
    std::vector<uint8_t> text;  // without the terminating 0
    int line = 0;
};

bool strings_parse(std::string_view source, std::vector<StringEntry>& strings, SourceError& error);

// One line of a strings file that strings_parse reads back as `text`.
std::string strings_format_entry(const std::string& name, const std::vector<uint8_t>& text);
