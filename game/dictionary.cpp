// Matching one typed word against the game's dictionary: a first pass that
// lists every accepted entry, then synonyms, the adjective filter and the
// choice of a phrase match.
#include <cstdint>

#include "game/dictionary_format.h"
#include "game/image.h"
#include "game/lookups.h"
#include "game/memory_access.h"
#include "game/walks.h"

namespace {

constexpr uint8_t MATCH_MASK = 0x5F;  // letters match in either case; space and zero both mask to 0
constexpr uint8_t GAP = 0x5F;         // "_" in an entry stands for the gap between two typed words
constexpr uint8_t PHRASE_FLAG = 0x80;
constexpr uint32_t LONG_ENOUGH = 7;  // version 0 accepts a word cut short after this many characters
// 0xA0 is a space with the end bit; version 4 never accepts an entry ending in it.
constexpr uint8_t TRAILING_SPACE = 0xA0;

struct MatchRecord {
    uint8_t flags;
    uint8_t section;
    uint16_t entry;
};

MatchRecord read_record(uint16_t address) {
    return {game_peek(address), game_peek(static_cast<uint16_t>(address + 1)),
            game_peek_word(static_cast<uint16_t>(address + 2))};
}

void write_record(uint16_t address, const MatchRecord& record) {
    game_poke(address, record.flags);
    game_poke(static_cast<uint16_t>(address + 1), record.section);
    game_poke_word(static_cast<uint16_t>(address + 2), record.entry);
}

uint8_t masked_input(uint16_t address) { return game_peek(address) & MATCH_MASK; }

struct FirstPass {
    uint32_t records;  // written from the list start
    uint32_t longest;  // characters matched inside the longest accepted entry
};

// The first pass over the dictionary: a record for every accepted entry, then
// the end mark. A2 is left at the mark.
FirstPass list_matches(uint16_t word, uint16_t list) {
    const bool v0 = game.version == 0;
    uint16_t p = static_cast<uint16_t>(address_reg(3, SIZE_WORD));
    uint16_t input = word;
    uint8_t section = static_cast<uint8_t>(data_reg(6, SIZE_BYTE));
    uint16_t entry = 0;
    uint32_t count = 0;
    uint8_t phrase = 0;
    FirstPass pass{0, 0};
    uint16_t out = list;
    // A dictionary without its end mark stops after one round of the 16-bit space.
    uint32_t walked = 0;
    auto advance = [&] {
        ++p;
        ++walked;
    };

    while (walked < ADDRESS_SPACE_16) {
        uint8_t d = game_dictionary_byte(p);
        if (d == DICTIONARY_END) break;
        if (d == DICTIONARY_SECTION_END) {
            ++section;
            entry = 0;
            count = 0;
            phrase = 0;
            input = word;
            advance();
            continue;
        }
        uint8_t c = masked_input(input);
        uint8_t dm = d & MATCH_MASK;
        bool accepted;
        if (d < DICTIONARY_LAST_CHARACTER) {
            bool gap = !v0 && c == 0 && dm == GAP;
            if ((c == dm && dm != 0) || gap) {
                if (gap) phrase = PHRASE_FLAG;
                ++input;
                advance();
                ++count;
                continue;
            }
            accepted = v0 && count >= LONG_ENOUGH && c == 0;
        } else if (c == dm) {
            if (game.version >= 4 && d == TRAILING_SPACE) {
                // Compared again with each following character until one differs,
                // which always rejects it; nothing else changes on the way.
                accepted = false;
            } else {
                ++input;
                uint8_t next = game_peek(input);
                if (next == 0 || next == ' ') {
                    accepted = true;
                } else if (next == '\'') {
                    ++input;
                    set_data_reg(0, SIZE_WORD, game_peek(input) + 512u);
                    accepted = true;
                } else {
                    accepted = v0 && count >= LONG_ENOUGH;
                }
            }
        } else {
            accepted = v0 && count >= LONG_ENOUGH && c == 0;
        }

        if (accepted) {
            write_record(out, {v0 ? uint8_t{0} : phrase, section, entry});
            out = static_cast<uint16_t>(out + 4);
            ++pass.records;
            if (count >= pass.longest) pass.longest = count;
        }
        input = word;
        phrase = 0;
        count = 0;
        ++entry;
        while (walked < ADDRESS_SPACE_16) {  // past the rest of the entry, its last byte included
            uint8_t b = game_dictionary_byte(p);
            advance();
            if (b >= DICTIONARY_LAST_CHARACTER) break;
        }
    }
    game_poke_word(out, 0xFFFF);
    set_address_reg(2, SIZE_WORD, out);
    return pass;
}

void resolve_synonyms(uint16_t list, uint32_t records, uint16_t synonyms) {
    for (uint32_t i = 0; i < records; ++i) {
        uint16_t at = static_cast<uint16_t>(list + 4 * i);
        MatchRecord record = read_record(at);
        if (record.section != SYNONYM_SECTION) continue;
        uint16_t position = static_cast<uint16_t>(synonyms + 2 * record.entry);
        uint16_t meant = static_cast<uint16_t>(game_dictionary_byte(position) << 8 |
                                               game_dictionary_byte(static_cast<uint16_t>(position + 1)));
        record.section = dictionary_synonym_section(meant);
        record.entry = dictionary_synonym_entry(meant);
        write_record(at, record);
    }
}

bool string_holds(uint16_t string, uint8_t code) {
    for (uint32_t i = 0; i < ADDRESS_SPACE_16; ++i) {
        uint8_t byte = game_peek(static_cast<uint16_t>(string + i));
        if (byte == 0) return false;
        if (byte == code) return true;
    }
    return false;
}

// Whether the adjective string of `entry` holds every adjective the player typed.
bool has_typed_adjectives(uint16_t entry, uint16_t lists, uint16_t typed) {
    uint16_t string = lists;
    if (entry > 0 && !game_skip_runs(game_memory_reader, game_string_end, string, entry)) return false;
    for (uint32_t i = 0; i < ADDRESS_SPACE_16 / 2; ++i) {
        uint16_t adjective = game_peek_word(static_cast<uint16_t>(typed + 2 * i));
        if (adjective == 0) return true;
        if (!string_holds(string, static_cast<uint8_t>((adjective & 0xFF) + 3))) return false;
    }
    return true;
}

// Drops section-6 matches that lack a typed adjective and packs the rest to the
// front of the list. Returns the records kept and their OR-ed flags.
struct Kept {
    uint32_t records;
    uint8_t flags;
};

Kept filter_adjectives(uint16_t list, uint32_t records) {
    uint16_t lists = static_cast<uint16_t>(address_reg(0, SIZE_WORD));
    uint16_t typed = static_cast<uint16_t>(address_reg(1, SIZE_WORD));
    bool any_typed = game_peek_word(typed) != 0;
    set_data_reg(1, SIZE_WORD, 0);
    Kept kept{0, 0};
    for (uint32_t i = 0; i < records; ++i) {
        MatchRecord record = read_record(static_cast<uint16_t>(list + 4 * i));
        bool missing = any_typed && record.section == ADJECTIVE_SECTION &&
                       !has_typed_adjectives(record.entry, lists, typed);
        set_data_reg(1, SIZE_BYTE, missing ? 1 : 0);
        if (missing) continue;
        kept.flags |= record.flags;
        write_record(static_cast<uint16_t>(list + 4 * kept.records), {kept.flags, record.section, record.entry});
        ++kept.records;
    }
    set_address_reg(2, SIZE_WORD, list + 4 * kept.records);
    return kept;
}

}  // namespace

void game_match_words() {
    uint16_t synonyms = static_cast<uint16_t>(address_reg(5, SIZE_WORD));
    uint16_t list = static_cast<uint16_t>(address_reg(2, SIZE_WORD));
    uint16_t word = static_cast<uint16_t>(address_reg(6, SIZE_WORD));
    set_address_reg(5, SIZE_WORD, word);
    set_data_reg(0, SIZE_WORD, 0);

    FirstPass pass = list_matches(word, list);
    if (game.version >= 1) resolve_synonyms(list, pass.records, synonyms);
    Kept kept = filter_adjectives(list, pass.records);

    if (kept.flags & PHRASE_FLAG) {
        // A phrase wins over single words: it becomes the only result.
        for (uint32_t i = 0; i < kept.records; ++i) {
            MatchRecord record = read_record(static_cast<uint16_t>(list + 4 * i));
            if (!(record.flags & PHRASE_FLAG)) continue;
            record.flags &= static_cast<uint8_t>(~PHRASE_FLAG);
            write_record(list, record);
            break;
        }
        set_address_reg(2, SIZE_LONG, uint32_t{list} + 4);
        if (pass.longest > 1) set_address_reg(5, SIZE_WORD, word + pass.longest - 2);
    }
    set_address_reg(6, SIZE_WORD, address_reg(5, SIZE_WORD) + 1);
}
