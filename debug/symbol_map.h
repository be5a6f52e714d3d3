#pragma once
// Addresses from the assembled program, so that options and the debugger can
// name a label. The file is the assembler's symbol listing in the form nm
// prints it: "VALUE TYPE NAME" with a hexadecimal value, one symbol a line;
// undefined symbols (no value) are skipped.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

struct SymbolMap {
    std::map<std::string, uint32_t, std::less<>> values;
    std::set<std::string, std::less<>> ambiguous;  // defined twice with different values
    // The program's own labels by address, the first listed of each; absolute
    // symbols (type "a", such as the include's numbers) are not labels.
    std::map<uint32_t, std::string> labels;
};

// The label at `address`, or nullptr when there is none (or no map).
const char* symbol_label(const SymbolMap* symbols, uint32_t address);

inline constexpr char SYMBOL_LINE_EXPECTED[] = "expected \"VALUE TYPE NAME\" as nm prints it";

// False with `bad_line` (from 1) at the first line that is not a symbol.
bool symbol_map_read(std::string_view text, SymbolMap& symbols, int& bad_line);

// Decimal, or hexadecimal after "0x" or "$"; false unless all of it is a number that fits.
bool symbol_parse_number(std::string_view text, uint32_t& value);

// A number, or a name looked up in `symbols` (nullptr when there is no map).
bool symbol_value(std::string_view text, const SymbolMap* symbols, uint32_t& value, std::string& message);

// "0x00000104 (turn)", or the address alone where no label stands there.
std::string symbol_describe(uint32_t address, const SymbolMap* symbols);
