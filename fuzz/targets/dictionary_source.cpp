// A dictionary source of the authoring kit from the fuzz data. A dictionary
// that parses and compiles must give the same game-file bytes when its
// dictionary_format text is parsed and compiled again. The tools' reader must
// read those bytes (and the adjective lists) without a note, and what it reads
// must compile, directly and through its own formatted text, to the same bytes.
//   data: the source's text
// OMBRICE_FUZZ_LINK: fuzz_tools
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dictionary_binary.h"
#include "tools/dictionary_source.h"

namespace {

// The binary: what goes into the game file and game memory. (The reader always
// gives a section 0, so a dictionary of no sections comes back as one empty
// section: the same bytes, one more list of entry positions.)
bool same(const CompiledDictionary& a, const CompiledDictionary& b) {
    return a.bytes == b.bytes && a.synonym_table == b.synonym_table && a.adjective_lists == b.adjective_lists;
}

// Formats, parses and compiles `dictionary`, which must give `expected`.
void check_formatted(const DictionarySource& dictionary, const CompiledDictionary& expected) {
    const std::string text = dictionary_format(dictionary);
    DictionarySource parsed;
    SourceError error;
    if (!dictionary_parse(text, parsed, error)) std::abort();
    CompiledDictionary compiled;
    std::string message;
    if (!dictionary_compile(parsed, compiled, message) || !same(compiled, expected)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DictionarySource dictionary;
    SourceError error;
    if (!dictionary_parse(text, dictionary, error)) return 0;
    CompiledDictionary compiled;
    std::string message;
    if (!dictionary_compile(dictionary, compiled, message)) return 0;
    check_formatted(dictionary, compiled);

    DictionarySource read;
    std::vector<std::string> notes;
    dictionary_read(compiled.bytes.data(), static_cast<uint32_t>(compiled.bytes.size()), read, notes);
    dictionary_read_adjectives(compiled.adjective_lists.data(), static_cast<uint32_t>(compiled.adjective_lists.size()),
                               0, read, notes);
    if (!notes.empty()) std::abort();
    CompiledDictionary recompiled;
    if (!dictionary_compile(read, recompiled, message) || !same(recompiled, compiled)) std::abort();
    check_formatted(read, compiled);
    return 0;
}
