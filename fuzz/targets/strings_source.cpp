// A strings file of the authoring kit from the fuzz data. Each string it
// holds, written as one line by strings_format_entry, must read back as the
// same name and text; so must all those lines together as one file.
//   data: the file's text
// OMBRICE_FUZZ_LINK: fuzz_tools
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/strings_source.h"

namespace {

bool same(const StringEntry& a, const StringEntry& b) { return a.name == b.name && a.text == b.text; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<StringEntry> strings;
    SourceError error;
    if (!strings_parse(source, strings, error)) return 0;
    std::string file;
    for (const StringEntry& entry : strings) {
        const std::string line = strings_format_entry(entry.name, entry.text);
        std::vector<StringEntry> read;
        SourceError read_error;
        if (!strings_parse(line, read, read_error) || read.size() != 1 || !same(read[0], entry)) std::abort();
        file += line + "\n";
    }
    std::vector<StringEntry> read;
    if (!strings_parse(file, read, error) || read.size() != strings.size()) std::abort();
    for (size_t i = 0; i < read.size(); ++i)
        if (!same(read[i], strings[i])) std::abort();
    return 0;
}
