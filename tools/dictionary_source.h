#pragma once
// The dictionary source: numbered sections of entries, the synonyms of
// section 11 and the adjective lists of section 6.
//
//     [section 0 verbs]
//         look
//         pick_up              # "_" stands for the gap between two typed words
//     [section 5 adjectives]
//         brass
//     [section 6 nouns]
//         lamp: brass          # adjective codes: entry numbers, or words
//     [section 11 synonyms]
//         lantern = lamp       # names the entry meant: WORD, SECTION:WORD or SECTION:NUMBER
//
// Sections go in increasing order; a section left out is empty. The binary
// counts sections from the first, so games pass D6.b = 0 and A3.w = 0.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/dictionary_format.h"
#include "tools/source_text.h"

inline constexpr int DICTIONARY_SECTION_LIMIT = 256;  // section numbers are bytes
inline constexpr int SYNONYM_TARGET_SECTIONS = 32;    // 5 bits of a synonym word
inline constexpr int SYNONYM_TARGET_ENTRIES = 2048;   // 11 bits
inline constexpr int ADJECTIVE_CODE_LIMIT = 252;      // stored as code + 3 in a byte
inline constexpr uint32_t DICTIONARY_SIZE_LIMIT = 0x10000;  // positions are 16-bit

// A reference to an entry as written: SECTION:WORD, SECTION:NUMBER, WORD, or
// (adjective codes only) a bare NUMBER.
struct DictionaryRef {
    int line = 0;
    std::string text;     // as written, for messages
    std::string section;  // a number or a section name; empty when not given
    std::vector<uint8_t> word;
    bool by_number = false;
    uint32_t number = 0;
};

struct DictionaryEntry {
    std::vector<uint8_t> word;
    int line = 0;
    bool has_adjectives = false;  // section 6: "WORD: ..." was written
    bool has_target = false;      // section 11
    std::vector<DictionaryRef> adjective_refs;
    DictionaryRef target_ref;
    // Resolved from the references, or read from a game file:
    std::vector<uint8_t> adjective_codes;
    uint8_t target_section = 0;
    uint16_t target_entry = 0;
};

struct DictionarySection {
    std::string name;  // empty when the header gives none
    int line = 0;      // 0 for a section the source leaves out
    std::vector<DictionaryEntry> entries;
};

// sections[n] is section n, from 0 to the highest one present.
struct DictionarySource {
    std::vector<DictionarySection> sections;
};

// Reads a dictionary source and resolves its references.
bool dictionary_parse(std::string_view text, DictionarySource& dictionary, SourceError& error);

// Entries compare as the game compares them: each character masked with 0x5F.
bool dictionary_same_word(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);

// The source form of a dictionary, which dictionary_parse reads back: every
// section that has entries and the last one, references as SECTION:WORD (or
// SECTION:NUMBER where the word would not find the entry), adjective codes as numbers.
std::string dictionary_format(const DictionarySource& dictionary);
