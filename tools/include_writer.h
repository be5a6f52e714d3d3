#pragma once
// The assembler include that lets game code name services, strings and
// dictionary entries: ".equ" lines for service numbers, string numbers, section
// and entry numbers and dictionary positions, a macro that assembles a service
// trap and one that assembles the adjective lists.
#include <string>
#include <vector>

#include "tools/dictionary_binary.h"
#include "tools/strings_source.h"

struct IncludeSources {
    bool services = false;  // the service numbers and the `service` macro
    std::string strings_path;  // empty when there is no strings file
    const std::vector<StringEntry>* strings = nullptr;
    std::string dictionary_path;  // empty when there is no dictionary
    const DictionarySource* dictionary = nullptr;
    const CompiledDictionary* compiled = nullptr;
};

// Fails when two names map to one symbol; `error_path` is then the file of
// the later one and `error` its line.
bool include_write(const IncludeSources& sources, std::string& text, std::string& error_path, SourceError& error);
