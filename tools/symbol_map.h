#pragma once
// The program's symbols for the kit's options: the map of debug/symbol_map.h,
// read with the kit's error reports.
#include "debug/symbol_map.h"
#include "tools/source_text.h"

bool symbol_map_parse(std::string_view text, SymbolMap& symbols, SourceError& error);

// Reads and parses the symbols file at `path` into `symbols`; a fault is
// reported on stderr with the file's name.
bool symbol_map_load(const char* path, SymbolMap& symbols);
