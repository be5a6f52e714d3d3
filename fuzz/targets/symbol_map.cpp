// A symbols file, as the players' --symbols and the kit's read it, from the
// fuzz data. Every name it defines once must look up to its value, and every
// label must be one of its names.
//   data: the file's text
// OMBRICE_FUZZ_LINK: fuzz_tools
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "debug/symbol_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SymbolMap symbols;
    int bad_line = 0;
    if (!symbol_map_read(text, symbols, bad_line)) {
        if (bad_line < 1) std::abort();
        return 0;
    }
    for (const auto& [name, value] : symbols.values) {
        uint32_t found = 0;
        std::string message;
        const bool named = name[0] < '0' || name[0] > '9';
        if (named && name[0] != '$' && !symbols.ambiguous.count(name) &&
            (!symbol_value(name, &symbols, found, message) || found != value))
            std::abort();
    }
    for (const auto& [address, name] : symbols.labels)
        if (!symbols.values.count(name)) std::abort();
    return 0;
}
