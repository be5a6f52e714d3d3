#include "tools/include_writer.h"

#include <cstdio>
#include <map>

#include "game/host.h"
#include "game/services.h"

namespace {

struct Definition {
    std::string path;
    int line;
};

struct Writer {
    std::string text;
    std::map<std::string, Definition> defined;
    std::string error_path;
    SourceError error;

    bool equ(const std::string& name, uint32_t value, const std::string& path, int line, const char* comment = nullptr) {
        auto [at, added] = defined.emplace(name, Definition{path, line});
        if (!added) {
            error_path = path;
            std::string first = at->second.line ? "is also made from " + at->second.path + " line " +
                                                      std::to_string(at->second.line)
                                                : "is one that ombtool defines itself";
            error.add(line, "symbol " + name + " " + first + "; rename one of them");
            return false;
        }
        char buffer[160];
        int length = std::snprintf(buffer, sizeof buffer, "        .equ    %s, %u", name.c_str(), value);
        text += buffer;
        if (comment) text += std::string(length < 48 ? 48 - length : 1, ' ') + "| " + comment;
        text += "\n";
        return true;
    }
};

std::string upper_symbol(const std::vector<uint8_t>& word) {
    std::string name;
    for (uint8_t c : word) {
        bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        name += alnum ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c) : '_';
    }
    return name;
}

std::string section_prefix(const DictionarySection& section, size_t number) {
    if (section.name.empty()) return "S" + std::to_string(number);
    return upper_symbol(std::vector<uint8_t>(section.name.begin(), section.name.end()));
}

// A word that several objects of section 6 share is named with the entry's
// first adjective as well: "key: iron" gives NOUNS_KEY_IRON.
std::string entry_symbol(const DictionarySection& section, size_t number, const std::string& prefix) {
    const DictionaryEntry& entry = section.entries[number];
    std::string name = prefix + "_" + upper_symbol(entry.word);
    bool shared = false;
    for (size_t e = 0; e < section.entries.size() && !shared; ++e)
        shared = e != number && dictionary_same_word(section.entries[e].word, entry.word);
    if (!shared || entry.adjective_refs.empty()) return name;
    const DictionaryRef& first = entry.adjective_refs.front();
    if (!first.word.empty()) return name + "_" + upper_symbol(first.word);
    return name + "_" + std::to_string(first.number);
}

bool write_strings(Writer& w, const IncludeSources& sources) {
    w.text += "\n| Strings, numbered for service 248 (D0.w).\n";
    const auto& strings = *sources.strings;
    for (size_t n = 0; n < strings.size(); ++n)
        if (!w.equ("STR_" + strings[n].name, static_cast<uint32_t>(n), sources.strings_path, strings[n].line)) return false;
    return w.equ("STRING_COUNT", static_cast<uint32_t>(strings.size()), sources.strings_path, 0);
}

bool write_dictionary(Writer& w, const IncludeSources& sources) {
    const std::string& path = sources.dictionary_path;
    const DictionarySource& dictionary = *sources.dictionary;
    const CompiledDictionary& compiled = *sources.compiled;
    w.text +=
        "\n| Dictionary, for service 255 with D6.b = 0 and A3.w = 0. For each entry of a\n"
        "| section: its number in the section, and (_POS) its position in the dictionary\n"
        "| for services 233, 234 and 251.\n";
    if (!w.equ("DICT_SIZE", static_cast<uint32_t>(compiled.bytes.size()), path, 0) ||
        !w.equ("DICT_SYNONYMS", compiled.synonym_table, path, 0, "synonym table, for A5.w"))
        return false;
    for (size_t s = 0; s < dictionary.sections.size(); ++s) {
        const DictionarySection& section = dictionary.sections[s];
        if (!section.line) continue;
        std::string prefix = section_prefix(section, s);
        if (!section.name.empty() && !w.equ("SECTION_" + prefix, static_cast<uint32_t>(s), path, section.line))
            return false;
        for (size_t e = 0; e < section.entries.size(); ++e) {
            const DictionaryEntry& entry = section.entries[e];
            std::string name = entry_symbol(section, e, prefix);
            if (!w.equ(name, static_cast<uint32_t>(e), path, entry.line) ||
                !w.equ(name + "_POS", compiled.entry_positions[s][e], path, entry.line))
                return false;
        }
    }
    w.text +=
        "\n| The adjective lists of section 6, for A0.w: put DICT_ADJECTIVE_LISTS where\n"
        "| they should be assembled; the label dict_adjective_lists marks them.\n"
        "        .macro  DICT_ADJECTIVE_LISTS\n"
        "dict_adjective_lists:\n";
    if (dictionary.sections.size() > ADJECTIVE_SECTION)
        for (const DictionaryEntry& entry : dictionary.sections[ADJECTIVE_SECTION].entries) {
            std::string line = "        .byte   ";
            for (uint8_t code : entry.adjective_codes) line += std::to_string(code + 3) + ", ";
            line += "0";
            line += std::string(line.size() < 48 ? 48 - line.size() : 1, ' ') + "| " + source_escape(entry.word, "", true);
            w.text += line + "\n";
        }
    w.text +=
        "        .even\n"
        "        .endm\n";
    return true;
}

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The service numbers, from the core's table, and the macro that assembles a
// trap: `service PRINT_TEXT`.
bool write_services(Writer& w) {
    w.text += "\n| Services: `service NAME` assembles the trap word of service NAME.\n"
              "        .macro  service number\n"
              "        .word   0xA000+\\number\n"
              "        .endm\n";
    for (unsigned number = 0; number < 256; ++number) {
        ServiceName service = game_service_name(static_cast<uint8_t>(number));
        if (service.name && !w.equ(service.name, number, "", 0, service.effect)) return false;
    }
    return w.equ("SAVE_CANCELLED", HOST_SAVE_CANCELLED, "", 0, "D7.b of a save or restore the player cancelled");
}

}  // namespace

bool include_write(const IncludeSources& sources, std::string& text, std::string& error_path, SourceError& error) {
    Writer w;
    std::vector<std::string> from;
    if (sources.services) from.push_back("the service table");
    if (sources.strings) from.push_back(base_name(sources.strings_path));
    if (sources.dictionary) from.push_back(base_name(sources.dictionary_path));
    w.text = "| Made by ombtool symbols from";
    for (size_t i = 0; i < from.size(); ++i)
        w.text += (i == 0 ? " " : i + 1 == from.size() ? " and " : ", ") + from[i];
    w.text += "; do not edit.\n";
    bool ok = (!sources.services || write_services(w)) && (!sources.strings || write_strings(w, sources)) &&
              (!sources.dictionary || write_dictionary(w, sources));
    if (!ok) {
        error_path = w.error_path;
        error = w.error;
        return false;
    }
    text = std::move(w.text);
    return true;
}
