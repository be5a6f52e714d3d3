// Writes a dictionary back in the source form that dictionary_parse reads.
#include <algorithm>

#include "tools/dictionary_source.h"

namespace {

// Characters an entry word cannot hold as they are.
constexpr const char* WORD_SPECIALS = "#:=[],";

std::string word_text(const std::vector<uint8_t>& word) { return source_escape(word, WORD_SPECIALS, true); }

// SECTION:WORD when the word leads back to this very entry, else SECTION:NUMBER.
// A word that another entry of the section shares, before or after this one,
// finds both, which the parser refuses.
std::string target_text(const DictionarySource& dictionary, int section, int entry) {
    std::string by_number = std::to_string(section) + ":" + std::to_string(entry);
    if (section >= static_cast<int>(dictionary.sections.size())) return by_number;
    const auto& entries = dictionary.sections[section].entries;
    if (entry >= static_cast<int>(entries.size())) return by_number;
    const auto& word = entries[entry].word;
    if (std::all_of(word.begin(), word.end(), [](uint8_t c) { return c >= '0' && c <= '9'; })) return by_number;
    for (int e = 0; e < static_cast<int>(entries.size()); ++e)
        if (e != entry && dictionary_same_word(entries[e].word, word)) return by_number;
    return std::to_string(section) + ":" + word_text(word);
}

}  // namespace

std::string dictionary_format(const DictionarySource& dictionary) {
    std::string text;
    int last = static_cast<int>(dictionary.sections.size()) - 1;
    for (int s = 0; s <= last; ++s) {
        const DictionarySection& section = dictionary.sections[s];
        if (section.entries.empty() && s != last) continue;
        if (!text.empty()) text += "\n";
        text += "[section " + std::to_string(s) + (section.name.empty() ? "" : " " + section.name) + "]\n";
        for (const DictionaryEntry& entry : section.entries) {
            text += "    " + word_text(entry.word);
            if (s == ADJECTIVE_SECTION && !entry.adjective_codes.empty()) {
                text += ":";
                for (uint8_t code : entry.adjective_codes) text += " " + std::to_string(code);
            }
            if (s == SYNONYM_SECTION && entry.has_target)
                text += " = " + target_text(dictionary, entry.target_section, entry.target_entry);
            text += "\n";
        }
    }
    return text;
}
