#include "tools/symbol_map.h"

#include <vector>

#include "tools/cli.h"

namespace {

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

}  // namespace

bool symbol_map_parse(std::string_view text, SymbolMap& symbols, SourceError& error) {
    symbols = SymbolMap{};
    int number = 0;
    for (std::string_view line : source_lines(text)) {
        ++number;
        auto f = fields(line);
        if (f.empty() || f[0][0] == '#') continue;
        if (f.size() == 2 && f[0].size() == 1) continue;  // "U name": undefined here
        uint32_t value = 0;
        if (f.size() != 3 || f[1].size() != 1 || !source_parse_number("0x" + std::string(f[0]), value)) {
            error.add(number, "expected \"VALUE TYPE NAME\" as nm prints it");
            return false;
        }
        auto [at, added] = symbols.values.emplace(std::string(f[2]), value);
        if (!added && at->second != value) symbols.ambiguous.emplace(f[2]);
        if (f[1] != "a" && f[1] != "A" && f[1] != "U") symbols.labels.emplace(value, std::string(f[2]));
    }
    return true;
}

bool symbol_map_load(const char* path, SymbolMap& symbols) {
    std::string listing;
    if (!cli_read_text(path, listing)) return false;
    SourceError error;
    if (symbol_map_parse(listing, symbols, error)) return true;
    cli_source_errors(path, error);
    return false;
}

bool symbol_value(std::string_view text, const SymbolMap* symbols, uint32_t& value, std::string& message) {
    if (text.empty()) {
        message = "an empty value";
        return false;
    }
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '$') {
        if (source_parse_number(text, value)) return true;
        message = "\"" + std::string(text) + "\" is not a number";
        return false;
    }
    if (!symbols) {
        message = "\"" + std::string(text) + "\" is not a number, and no --symbols file was given to look it up";
        return false;
    }
    if (symbols->ambiguous.count(text)) {
        message = "symbol \"" + std::string(text) + "\" has more than one value";
        return false;
    }
    auto found = symbols->values.find(text);
    if (found == symbols->values.end()) {
        message = "no symbol \"" + std::string(text) + "\" in the --symbols file";
        return false;
    }
    value = found->second;
    return true;
}
