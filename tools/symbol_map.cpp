/*
 * Adapts the symbol reader of debug/symbol_map.h to the kit's fault reports, for a text or a file.
 */
#include "tools/symbol_map.h"

#include "tools/cli.h"

bool symbol_map_parse(std::string_view text, SymbolMap& symbols, SourceError& error) {
    // symbol_map_read hands back a single line number, so one fault is recorded at most.
    int bad_line = 0;
    if (symbol_map_read(text, symbols, bad_line)) return true;
    error.add(bad_line, SYMBOL_LINE_EXPECTED);
    return false;
}

bool symbol_map_load(const char* path, SymbolMap& symbols) {
    std::string listing;
    if (!cli_read_text(path, listing)) return false;
    SourceError error;
    if (symbol_map_parse(listing, symbols, error)) return true;
    cli_source_errors(path, error);
    return false;
}
