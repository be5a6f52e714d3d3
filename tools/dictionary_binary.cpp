/*
 * Translates a parsed dictionary into the bytes the game reads, and such bytes back into a
 * dictionary. Compiling expects references already resolved and no empty words; it writes the
 * words first, then the synonym table behind the end mark, and keeps the adjective lists apart.
 * Reading follows the same order, and dictionary_read must run before dictionary_read_adjectives,
 * which attaches its lists to the section 6 entries found there.
 */
#include "tools/dictionary_binary.h"

#include "game/dictionary_format.h"
#include "vm/byte_order.h"

namespace {

bool has_section(const DictionarySource& dictionary, int section) {
    return static_cast<int>(dictionary.sections.size()) > section;
}

}  // namespace

bool dictionary_compile(const DictionarySource& dictionary, CompiledDictionary& compiled, std::string& message) {
    compiled = CompiledDictionary{};
    std::vector<uint8_t>& bytes = compiled.bytes;
    for (size_t s = 0; s < dictionary.sections.size(); ++s) {
        if (s > 0) bytes.push_back(DICTIONARY_SECTION_END);
        compiled.entry_positions.emplace_back();
        for (const DictionaryEntry& entry : dictionary.sections[s].entries) {
            // The cast may cut a position beyond 65535, but the size check after the end mark then
            // rejects the whole dictionary.
            compiled.entry_positions.back().push_back(static_cast<uint16_t>(bytes.size()));
            bytes.insert(bytes.end(), entry.word.begin(), entry.word.end() - 1);
            bytes.push_back(entry.word.back() | DICTIONARY_LAST_CHARACTER);
        }
    }
    bytes.push_back(DICTIONARY_END);
    if (bytes.size() > DICTIONARY_SIZE_LIMIT) {
        message = "the dictionary takes " + std::to_string(bytes.size()) + " bytes; its positions are 16-bit, so 65536 at most";
        return false;
    }
    // With exactly 65536 bytes of words the position wraps to 0. That passes only when there are
    // no synonyms, as a single table word would exceed the limit checked below.
    compiled.synonym_table = static_cast<uint16_t>(bytes.size() & 0xFFFF);
    if (has_section(dictionary, SYNONYM_SECTION))
        for (const DictionaryEntry& entry : dictionary.sections[SYNONYM_SECTION].entries) {
            uint8_t word[2];
            // Section 2, entry 3 gives 2 | 3 << 5 = 98, stored as the bytes 00 62.
            write_be16(word, dictionary_synonym_word(entry.target_section, entry.target_entry));
            bytes.insert(bytes.end(), word, word + 2);
        }
    // The table is read at A5.w + 2 * entry, so all of it must lie below 65536 too.
    if (bytes.size() > DICTIONARY_SIZE_LIMIT) {
        message = "the dictionary and its synonym table take " + std::to_string(bytes.size()) +
                  " bytes; positions are 16-bit, so 65536 at most";
        return false;
    }
    if (has_section(dictionary, ADJECTIVE_SECTION))
        for (const DictionaryEntry& entry : dictionary.sections[ADJECTIVE_SECTION].entries) {
            // The offset keeps 0 free as terminator: code 0 is stored as 3, and code 252 as 255,
            // the largest byte.
            for (uint8_t code : entry.adjective_codes) compiled.adjective_lists.push_back(static_cast<uint8_t>(code + 3));
            // An entry without adjectives still gets its terminator, since lists are matched to
            // entries purely by order.
            compiled.adjective_lists.push_back(0);
        }
    return true;
}

void dictionary_read(const uint8_t* bytes, uint32_t size, DictionarySource& dictionary, std::vector<std::string>& notes) {
    dictionary = DictionarySource{};
    dictionary.sections.emplace_back();
    uint32_t p = 0;
    bool ended = false;
    while (p < size) {
        uint8_t b = bytes[p];
        if (b == DICTIONARY_END) {
            ended = true;
            ++p;
            break;
        }
        if (b == DICTIONARY_SECTION_END) {
            if (dictionary.sections.size() == DICTIONARY_SECTION_LIMIT) {
                notes.push_back("more than 256 sections; the rest is not shown");
                return;
            }
            dictionary.sections.emplace_back();
            ++p;
            continue;
        }
        DictionaryEntry entry;
        // The bytes 6B 65 F9 read as "key": two plain characters, then "y" (79) with bit 7 set.
        uint32_t start = p;
        while (p < size && bytes[p] < DICTIONARY_LAST_CHARACTER) entry.word.push_back(bytes[p++]);
        if (p == size || bytes[p] == DICTIONARY_END || bytes[p] == DICTIONARY_SECTION_END) {
            notes.push_back("the entry at position " + std::to_string(start) + " has no last character (bit 7 set)");
            // The mark is not consumed here, so the next turn of the loop still ends the section
            // or the dictionary. The unfinished word is dropped, which lowers the numbers of the
            // entries after it.
            continue;
        }
        entry.word.push_back(static_cast<uint8_t>(bytes[p++] & ~DICTIONARY_LAST_CHARACTER));
        dictionary.sections.back().entries.push_back(std::move(entry));
    }
    if (!ended) {
        notes.push_back("the dictionary has no end mark (0x81)");
        return;
    }
    if (!has_section(dictionary, SYNONYM_SECTION)) return;
    auto& synonyms = dictionary.sections[SYNONYM_SECTION].entries;
    for (size_t e = 0; e < synonyms.size(); ++e) {
        // p now stands just past the end mark, where the table starts. The sum is made in 64 bits
        // so that it cannot wrap around and pass the test.
        if (uint64_t{p} + 2 * e + 2 > size) {
            notes.push_back("the synonym table after the end mark is short: entries from " + std::to_string(e) +
                            " of section 11 have no target");
            return;
        }
        uint16_t word = read_be16(bytes + p + 2 * e);
        synonyms[e].has_target = true;
        synonyms[e].target_section = dictionary_synonym_section(word);
        synonyms[e].target_entry = dictionary_synonym_entry(word);
    }
}

void dictionary_read_adjectives(const uint8_t* memory, uint32_t memory_size, uint32_t address,
                                DictionarySource& dictionary, std::vector<std::string>& notes) {
    if (!has_section(dictionary, ADJECTIVE_SECTION)) return;
    uint32_t p = address;
    for (DictionaryEntry& entry : dictionary.sections[ADJECTIVE_SECTION].entries) {
        // Set before any byte is read, so an empty list counts as a list too.
        entry.has_adjectives = true;
        for (;;) {
            if (p >= memory_size) {
                notes.push_back("the adjective lists run past the end of the code");
                // Codes read so far stay in their entries; later entries are left untouched.
                return;
            }
            uint8_t b = memory[p++];
            if (b == 0) break;
            if (b < 3) {
                notes.push_back("adjective byte " + std::to_string(b) + " is below 3 and stands for no code");
                continue;
            }
            entry.adjective_codes.push_back(static_cast<uint8_t>(b - 3));
        }
    }
}
