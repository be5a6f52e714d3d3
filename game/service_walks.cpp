// Services that walk the dictionary, strings in memory and property records.
// Every walk stays on 16-bit positions read through the translation or the
// dictionary reader, and ends after at most a few rounds of that space.
#include <cstdint>
#include <cstring>

#include "game/image.h"
#include "game/lookups.h"
#include "game/memory_access.h"
#include "game/service_handlers.h"
#include "game/services.h"
#include "game/walks.h"
#include "vm/machine.h"

namespace {

uint16_t a_word(uint32_t n) { return static_cast<uint16_t>(address_reg(n, SIZE_WORD)); }
uint16_t d_word(uint32_t n) { return static_cast<uint16_t>(data_reg(n, SIZE_WORD)); }

// A count of 0 for the word-skipping services means 65536 rounds.
uint32_t repetitions(uint16_t count) { return count == 0 ? 0x10000 : count; }

}  // namespace

// 233: copies one dictionary word, its bit-7 byte included, to memory at A0.w.
void service_copy_dictionary_word() {
    if (!game.has_dictionary) return;
    uint16_t to = a_word(0);
    uint16_t from = a_word(1);
    for (uint32_t i = 0; i < ADDRESS_SPACE_16; ++i) {
        uint8_t byte = game_dictionary_byte(from++);
        game_poke(to++, byte);
        if (game_word_end(byte)) break;
    }
    set_address_reg(0, SIZE_WORD, to);
    set_address_reg(1, SIZE_WORD, from);
}

// 234: prints one dictionary word; a non-zero D1.b sends it to the status line.
void service_print_dictionary_word() {
    if (!game.has_dictionary) return;
    uint8_t kept_d3 = static_cast<uint8_t>(data_reg(3, SIZE_BYTE));
    set_data_reg(3, SIZE_BYTE, data_reg(1, SIZE_BYTE));
    uint16_t from = a_word(1);
    for (uint32_t i = 0; i < ADDRESS_SPACE_16; ++i) {
        uint8_t byte = game_dictionary_byte(from++);
        game_output_char(byte);
        if (game_word_end(byte)) break;
    }
    set_address_reg(1, SIZE_WORD, from);
    set_data_reg(3, SIZE_BYTE, kept_d3);
}

// 235: a store past the dictionary's end is dropped.
void service_store_dictionary_byte() {
    uint16_t at = a_word(1);
    if (!game.has_dictionary || at >= game.dictionary_size) return;
    game.dictionary[at] = static_cast<uint8_t>(data_reg(1, SIZE_BYTE));
}

// 236: a fetch past the dictionary's end reads its end mark.
void service_fetch_dictionary_byte() {
    if (!game.has_dictionary) return;
    set_data_reg(1, SIZE_BYTE, game_dictionary_byte(a_word(1)));
}

// 241: skips D0.w strings from A1.w. Memory without a zero byte changes nothing.
void service_skip_strings() {
    uint16_t count = d_word(0);
    if (count == 0) return;
    uint16_t at = a_word(1);
    if (game_skip_runs(game_memory_reader, game_string_end, at, count)) set_address_reg(1, SIZE_WORD, at);
}

// 251: skips D2.w dictionary words from A1.w (at least one).
void service_skip_dictionary_words() {
    uint16_t at = a_word(1);
    if (!game_skip_runs(game_dictionary_byte, game_word_end, at, repetitions(d_word(2)))) return;
    set_address_reg(1, SIZE_WORD, at);
    set_data_reg(2, SIZE_WORD, 0);
}

// 252: skips D0.w pairs of a dictionary word at A0.w and a string at A1.w. The
// two walks never meet, so each is made on its own.
void service_skip_word_string_pairs() {
    uint32_t count = repetitions(d_word(0));
    uint16_t words = a_word(0);
    uint16_t strings = a_word(1);
    if (!game_skip_runs(game_dictionary_byte, game_word_end, words, count) ||
        !game_skip_runs(game_memory_reader, game_string_end, strings, count)) {
        return;
    }
    set_address_reg(0, SIZE_WORD, words);
    set_address_reg(1, SIZE_WORD, strings);
    set_data_reg(0, SIZE_WORD, 0);
}

// 242: walks down from object D2.w until one is linked (bits 0-13 of its word at
// 12) or equals D4.w without bit 15; C set when one was found.
void service_find_linked_ancestor() {
    machine.flag_c = FLAG_CLEAR;
    set_data_reg(0, SIZE_WORD, data_reg(2, SIZE_WORD));
    game_property_lookup();
    uint16_t record = a_word(0);
    uint16_t target = d_word(4) & 0x7FFF;
    for (uint16_t object = d_word(2); object != 0; --object) {
        if ((game_peek_word(record + 12u) & 0x3FFF) != 0 || object == target) {
            set_data_reg(2, SIZE_WORD, object);
            machine.flag_c = FLAG_SET;
            return;
        }
        record = static_cast<uint16_t>(record - PROPERTY_RECORD_SIZE);
    }
    set_data_reg(2, SIZE_WORD, 0);
}

namespace {

// Service 249 follows each object's chain of containers. The record looked up
// depends only on the object number's low 14 bits, so the answer for a number
// is remembered once known, and a chain that comes back to itself never
// reaches the top level.
constexpr uint32_t OBJECT_KEYS = 0x4000;
enum ChainState : uint8_t { CHAIN_UNKNOWN, CHAIN_VISITING, CHAIN_QUALIFIES, CHAIN_FAILS };

struct ChainMemo {
    uint8_t state[OBJECT_KEYS];
    uint16_t path[OBJECT_KEYS];
};
ChainMemo chain_memo;

struct ChainStep {
    bool decided;
    bool qualifies;
    uint16_t next;
};

// One link: the record of x through the property look-up, as the game sees it.
ChainStep chain_step(uint16_t x) {
    set_data_reg(0, SIZE_WORD, x);
    game_property_lookup();
    uint16_t record = a_word(0);
    if (game_peek(record + 5u) & 1) return {true, false, 0};
    uint8_t kind = game_peek(record + 6u);
    uint16_t link = game_peek_word(record + 8u);
    if (kind == 0) return {true, link == 0, 0};
    if (kind & 0xCC) return {true, false, 0};
    if (link != 0) return {false, false, link};
    return {true, true, 0};
}

bool chain_qualifies(uint16_t x) {
    uint32_t length = 0;
    uint8_t result = CHAIN_FAILS;
    for (;;) {
        uint16_t key = x & (OBJECT_KEYS - 1);
        uint8_t known = chain_memo.state[key];
        if (known == CHAIN_QUALIFIES || known == CHAIN_FAILS) {
            result = known;
            break;
        }
        if (known == CHAIN_VISITING) break;  // a loop: never reaches the top
        chain_memo.state[key] = CHAIN_VISITING;
        chain_memo.path[length++] = key;
        ChainStep step = chain_step(x);
        if (step.decided) {
            result = step.qualifies ? CHAIN_QUALIFIES : CHAIN_FAILS;
            break;
        }
        x = step.next;
    }
    for (uint32_t i = 0; i < length; ++i) chain_memo.state[chain_memo.path[i]] = result;
    return result == CHAIN_QUALIFIES;
}

// Walks the chain of the object finally chosen once more without the memo, so
// D0 and A0 end exactly as the plain walk leaves them. Bounded like a loop.
void replay_chain(uint16_t x) {
    for (uint32_t i = 0; i <= OBJECT_KEYS; ++i) {
        ChainStep step = chain_step(x);
        if (step.decided) return;
        x = step.next;
    }
}

}  // namespace

// 249: from D0.w down to 1, the first object whose chain of containers ends
// at the top level; Z set when one was found, D0.w = that object (or 1).
void service_find_top_level_object() {
    std::memset(chain_memo.state, CHAIN_UNKNOWN, sizeof chain_memo.state);
    machine.flag_z = FLAG_CLEAR;
    uint16_t object = d_word(0);
    bool found = false;
    for (;;) {
        if (chain_qualifies(object)) {
            found = true;
            break;
        }
        if (object == 1) break;
        --object;
    }
    replay_chain(object);
    if (found) machine.flag_z = FLAG_SET;
    set_data_reg(0, SIZE_WORD, object);
}

// 250: searches records of 14 bytes from A0.w for the key D2 (a 14-bit word when
// D5.b is set, else a byte) while D3.w counts up to D4.w.
void service_search_property_records() {
    bool by_word = data_reg(5, SIZE_BYTE) != 0;
    uint16_t target = d_word(2);
    uint8_t target_byte = static_cast<uint8_t>(data_reg(2, SIZE_BYTE));
    uint16_t record = a_word(0);
    uint16_t counter = d_word(3);
    uint16_t end = d_word(4);
    for (;;) {
        bool matched = by_word ? (game_peek_word(record) & 0x3FFF) == target : game_peek(record) == target_byte;
        if (counter == end) {
            machine.flag_c = FLAG_CLEAR;
            set_address_reg(0, SIZE_WORD, record);
            break;
        }
        ++counter;
        record = static_cast<uint16_t>(record + PROPERTY_RECORD_SIZE);
        if (matched) {
            machine.flag_c = FLAG_SET;
            set_address_reg(0, SIZE_WORD, record);
            break;
        }
        if (counter == end) break;  // A0 and C as they were; the next call ends with C clear
    }
    set_data_reg(3, SIZE_WORD, counter);
}
