#pragma once
// The dictionary's bytes as a game file holds them: read by the word matcher
// and the dictionary services, written and read back by the authoring kit.
// Entries are runs of characters whose last byte has bit 7 set; sections are
// separated by a marker and the whole ends with another, after which lies the
// synonym table, one 16-bit word per entry of the synonym section.
#include <cstdint>

inline constexpr uint8_t DICTIONARY_END = 0x81;
inline constexpr uint8_t DICTIONARY_SECTION_END = 0x82;
inline constexpr uint8_t DICTIONARY_LAST_CHARACTER = 0x80;  // set on an entry's last byte

inline constexpr int ADJECTIVE_SECTION = 6;  // its entries carry adjective lists
inline constexpr int SYNONYM_SECTION = 11;   // its entries stand for entries of other sections

// A synonym's target: the section in bits 0-4, the entry in bits 5-15.
constexpr uint16_t dictionary_synonym_word(uint32_t section, uint32_t entry) {
    return static_cast<uint16_t>((section & 0x1F) | (entry << 5));
}
constexpr uint8_t dictionary_synonym_section(uint16_t word) { return word & 0x1F; }
constexpr uint16_t dictionary_synonym_entry(uint16_t word) { return (word >> 5) & 0x7FF; }
