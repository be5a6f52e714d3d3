/*
 * Reads a symbol listing into maps from name to value and from address to label, and answers
 * lookups both ways. symbol_map_read fills the maps; symbol_value turns what a user typed into a
 * number, and symbol_label and symbol_describe turn an address back into a name. The lookups
 * accept a null map, so callers need not check whether a listing was given.
 */
#include "debug/symbol_map.h"

#include <cstdio>
#include <vector>

namespace {

// The pieces are views into `line`, so they last only as long as its text.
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

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// `value` is written only on success. A bare "0x" or "$" is too short to count as a prefix, so it
// is read as decimal and refused at the letter or the sign.
bool symbol_parse_number(std::string_view text, uint32_t& value) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    uint64_t result = 0;
    for (char c : text) {
        int digit = hex_digit(c);
        // One digit table serves both bases: in "12a" the 'a' gives 10, which is not below base
        // 10, so the text is refused.
        if (digit < 0 || digit >= base) return false;
        result = result * base + digit;
        // Tested after each digit, so the 64-bit sum stays far from overflowing however long the
        // text is.
        if (result > 0xFFFFFFFFu) return false;
    }
    value = static_cast<uint32_t>(result);
    return true;
}

bool symbol_map_read(std::string_view text, SymbolMap& symbols, int& bad_line) {
    symbols = SymbolMap{};
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lets listings with CR LF line ends through; the CR would otherwise become part of the
        // name.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        auto f = fields(line);
        if (f.empty() || f[0][0] == '#') continue;
        if (f.size() == 2 && f[0].size() == 1) continue;  // "U name": undefined here
        uint32_t value = 0;
        // The prefix makes the value hexadecimal whatever its digits, so "00000104" is 0x104 and
        // not 104.
        if (f.size() != 3 || f[1].size() != 1 || !symbol_parse_number("0x" + std::string(f[0]), value)) {
            bad_line = number;
            return false;
        }
        // emplace keeps the first value of a name. A repeat with the same value is harmless; a
        // different one marks the name, and symbol_value then refuses it.
        auto [at, added] = symbols.values.emplace(std::string(f[2]), value);
        if (!added && at->second != value) symbols.ambiguous.emplace(f[2]);
        if (f[1] != "a" && f[1] != "A" && f[1] != "U") symbols.labels.emplace(value, std::string(f[2]));
    }
    return true;
}

// The first character decides: a digit or '$' means a number, anything else a name, so "face" is
// looked up and not read as hexadecimal. Each false return sets `message` and leaves `value`
// alone.
bool symbol_value(std::string_view text, const SymbolMap* symbols, uint32_t& value, std::string& message) {
    if (text.empty()) {
        message = "an empty value";
        return false;
    }
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '$') {
        if (symbol_parse_number(text, value)) return true;
        message = "\"" + std::string(text) + "\" is not a number";
        return false;
    }
    if (!symbols) {
        message = "\"" + std::string(text) + "\" is not a number, and no --symbols file was given to look it up";
        return false;
    }
    // Has to come before the lookup, which would find the first of the values.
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

std::string symbol_describe(uint32_t address, const SymbolMap* symbols) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", address);
    if (const char* label = symbol_label(symbols, address)) return text + (" (" + std::string(label) + ")");
    return text;
}

// Matches the exact address only; one further inside a routine has no label. The text belongs to
// the map and lasts as long as its entry there.
const char* symbol_label(const SymbolMap* symbols, uint32_t address) {
    if (symbols == nullptr) return nullptr;
    const auto found = symbols->labels.find(address);
    return found == symbols->labels.end() ? nullptr : found->second.c_str();
}
