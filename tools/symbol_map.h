#pragma once
// Addresses from the assembled program, so that options such as the undo
// checkpoint can name a label. The file is the assembler's symbol listing in
// the form nm prints it: "VALUE TYPE NAME" with a hexadecimal value, one
// symbol a line; undefined symbols (no value) are skipped.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "tools/source_text.h"

struct SymbolMap {
    std::map<std::string, uint32_t, std::less<>> values;
    std::set<std::string, std::less<>> ambiguous;  // defined twice with different values
    // The program's own labels by address, the first listed of each; absolute
    // symbols (type "a", such as the include's numbers) are not labels.
    std::map<uint32_t, std::string> labels;
};

bool symbol_map_parse(std::string_view text, SymbolMap& symbols, SourceError& error);

// Reads and parses the symbols file at `path` into `symbols`; a fault is
// reported on stderr with the file's name.
bool symbol_map_load(const char* path, SymbolMap& symbols);

// A number, or a name looked up in `symbols` (nullptr when there is no map).
bool symbol_value(std::string_view text, const SymbolMap* symbols, uint32_t& value, std::string& message);
