// The service traps: how a trap number and the game's version select a
// service, and the table of services.
#include <cstdint>

#include "game/host.h"
#include "game/image.h"
#include "game/lookups.h"
#include "game/memory_access.h"
#include "game/service_handlers.h"
#include "game/services.h"
#include "game/text.h"
#include "vm/machine.h"

// Carries out the system calls that game code makes through trap instructions. game_service_trap
// takes the number from the opcode's low byte: below a limit set by the game's version it reads a
// character, otherwise it picks a handler from SERVICES. Handlers take no arguments and return
// nothing; they work on the machine's registers, flags and memory. What must outlast a call is
// kept in game_services, such as the property fields that SET_POINTERS stores and PROPERTY reads
// later. The name lookups use the same table, so names and handlers cannot drift apart.
ServiceFields game_services;

namespace {

uint16_t a_word(uint32_t n) { return static_cast<uint16_t>(address_reg(n, SIZE_WORD)); }
uint16_t d_word(uint32_t n) { return static_cast<uint16_t>(data_reg(n, SIZE_WORD)); }

void return_to_caller() { machine.pc = vm_pop_long(); }

void version4_marker() { set_data_reg(1, SIZE_BYTE, 1); }

// Both registers are tested as full longs, so a nonzero upper half in either one also leaves the
// picture alone.
void remove_picture() {
    if (data_reg(1, SIZE_LONG) == 0 && data_reg(6, SIZE_LONG) == 0) host_show_picture(0, 0);
}

void return_two_levels() {
    // Skips one 32-bit return address, so the pop below takes the caller's caller. With A7 at
    // 0x1000, the long at 0x1000 is dropped and pc comes from 0x1004.
    set_address_reg(7, SIZE_WORD, address_reg(7, SIZE_WORD) + 4);
    return_to_caller();
}

// Stands in for a flag change plus a return: execution goes on at the popped address, not after
// the trap, with the answer in Z.
void return_true() {
    return_to_caller();
    machine.flag_z = FLAG_SET;
}

void return_false() {
    return_to_caller();
    machine.flag_z = FLAG_CLEAR;
}

void set_z() { machine.flag_z = FLAG_SET; }
void clear_z() { machine.flag_z = FLAG_CLEAR; }
void quit() { vm_stop(); }

void restart() {
    // The three null arguments load from the restart copy instead of a new file. If that fails the
    // machine is stopped.
    if (game_load(nullptr, nullptr, nullptr) == LOAD_FAILED) vm_stop();
}

void show_picture() {
    host_show_picture(data_reg(0, SIZE_BYTE), static_cast<uint8_t>(data_reg(1, SIZE_BYTE)));
}

// Goes through the same output filter as the compressed text, so its capitals and owed spaces
// apply here too.
void print_character() { game_output_char(static_cast<uint8_t>(data_reg(1, SIZE_BYTE))); }

void random_below() {
    uint32_t limit = data_reg(1, SIZE_BYTE);
    // Avoids a division by zero; a limit of 0 gives 0, as a limit of 1 does.
    if (limit == 0) limit = 1;
    // The result runs from 0 to limit - 1, so D1.b = 6 gives 0 to 5. The whole low word is
    // written, although only a byte was read.
    set_data_reg(1, SIZE_WORD, game_random() % limit);
}

void random_byte() {
    uint32_t r = game_random() & 0xFFFF;
    // Folds the high byte into the low one, since the generator's lowest bit merely alternates
    // from call to call. With r = 0x12F0 the sum is 0x1302, and D0.b becomes 0x02.
    set_data_reg(0, SIZE_BYTE, r + (r >> 8));
}

void set_system_pointers() {
    game_services.property_table_base = a_word(0);
    // The version tests add up: a version 3 game sets every field here, while an older one leaves
    // the later fields as they were.
    if (game.version >= 1) machine.line_f_call_address = a_word(3);
    if (game.version >= 2) {
        // Stored as one more than D7.w and kept to 16 bits.
        machine.line_f_table_base = a_word(5);
        machine.line_f_direct_limit = static_cast<uint16_t>(d_word(7) + 1);
    }
    if (game.version >= 3) {
        game_services.property_alias_table = a_word(6);
        game_services.property_direct_limit = d_word(6);
    }
}

using Service = void (*)();

// A service: the name game code gives it (ombtool writes the assembler
// include from these rows), its handler, and what it reads and what it changes.
struct ServiceRow {
    const char* name;
    Service handler;
    // What is read stands before the first semicolon, what changes after it. The trap ignores this
    // text; game_service_name hands it out.
    const char* effect;
};

// Services by number, from FIRST_SERVICE. Numbers below the version's
// read-character limit (game_read_character_limit) are never looked up here, so
// the rows up to 227 serve version 4 only and those up to 236 version 2 and up.
// A row of nullptr: the number does nothing.
constexpr uint8_t FIRST_SERVICE = 221;
// A row's position is its number: PRINT_TEXT, 248, sits at index 27. The assertion below catches a
// missing or extra row, but not two rows swapped.
constexpr ServiceRow SERVICES[] = {
    {nullptr, nullptr, nullptr},  // 221 nothing
    {"VERSION_MARKER", version4_marker,  // 222
     "reads -; D1.b = 1"},
    {"COMMAND_REQUEST", service_command_request,  // 223
     "reads D0.w D2.w D5.w A1.l, marker and base; hint menu or host_show_picture, caches marker and base"},
    {nullptr, nullptr, nullptr},  // 224 nothing
    {"LINE_INPUT", service_line_input,  // 225
     "reads A1.l and input; memory from A1, A1.l = last char, D1.w = empty/full; or undo"},
    {nullptr, nullptr, nullptr},  // 226 nothing
    {"REMOVE_PICTURE", remove_picture,  // 227
     "reads D1.l D6.l; host_show_picture(0, 0) when both are 0"},
    {"RETURN_TWO_LEVELS", return_two_levels,  // 228
     "reads A7; A7.w += 4, pc = popped long"},
    {"RETURN_TRUE", return_true,  // 229
     "reads A7; pc = popped long, Z set"},
    {"RETURN_FALSE", return_false,  // 230
     "reads A7; pc = popped long, Z clear"},
    {"SET_Z", set_z,  // 231
     "reads -; Z set"},
    {"CLEAR_Z", clear_z,  // 232
     "reads -; Z clear"},
    {"COPY_WORD", service_copy_dictionary_word,  // 233
     "reads A0.w A1.w, dictionary; memory at A0, A0.w and A1.w past the word"},
    {"PRINT_WORD", service_print_dictionary_word,  // 234
     "reads A1.w D1.b, dictionary; output, A1.w past the word"},
    {"STORE_DICTIONARY_BYTE", service_store_dictionary_byte,  // 235
     "reads A1.w D1.b; dictionary[A1.w]"},
    {"FETCH_DICTIONARY_BYTE", service_fetch_dictionary_byte,  // 236
     "reads A1.w, dictionary; D1.b"},
    {"QUIT", quit,  // 237
     "reads -; machine stopped"},
    {"RESTART", restart,  // 238
     "reads the restart copy; memory, registers, pc; stopped on failure"},
    {nullptr, nullptr, nullptr},  // 239 nothing
    {"SHOW_PICTURE", show_picture,  // 240
     "reads D0.b D1.b; host_show_picture(D0.b, D1.b)"},
    {"SKIP_STRINGS", service_skip_strings,  // 241
     "reads A1.w D0.w, memory; A1.w past D0.w strings"},
    {"FIND_ANCESTOR", service_find_linked_ancestor,  // 242
     "reads D2.w D4.w, records; C, D2.w, D0, A0"},
    {"PRINT_CHAR", print_character,  // 243
     "reads D1.b D2.b D3.b; output"},
    {"SAVE_GAME", service_save_game,  // 244
     "reads A0.w (name, below version 4) A1.w D1.w, memory; D7.b"},
    {"RESTORE_GAME", service_restore_game,  // 245
     "reads A0.w A1.w D1.w; memory from A1.w, D7.b"},
    {"RANDOM_BELOW", random_below,  // 246
     "reads D1.b; D1.w = random modulo D1.b (or 1)"},
    {"RANDOM_BYTE", random_byte,  // 247
     "reads -; D0.b from a random word"},
    {"PRINT_TEXT", game_print_compressed,  // 248
     "reads D0.w C, text banks; output, C = paused"},
    {"TOP_OBJECT", service_find_top_level_object,  // 249
     "reads D0.w, records; Z, D0.w, A0"},
    {"SEARCH_RECORDS", service_search_property_records,  // 250
     "reads A0.w D2 D3.w D4.w D5.b, records; C, A0.w, D3.w"},
    {"SKIP_WORDS", service_skip_dictionary_words,  // 251
     "reads A1.w D2.w, dictionary; A1.w, D2.w = 0"},
    {"SKIP_WORD_PAIRS", service_skip_word_string_pairs,  // 252
     "reads A0.w A1.w D0.w; A0.w, A1.w, D0.w = 0"},
    {"SET_POINTERS", set_system_pointers,  // 253
     "reads A0.w A3.w A5.w A6.w D6.w D7.w; property and line-F fields by version"},
    {"PROPERTY", game_property_lookup,  // 254
     "reads D0 and the property fields; A0.l, D0"},
    {"MATCH_WORDS", game_match_words,  // 255
     "reads A0-A3.w A5.w A6.w D6.b, dictionary, input; match list, A2 A5 A6 D0.w D1"},
};
static_assert(FIRST_SERVICE + sizeof SERVICES / sizeof SERVICES[0] == 256);

}  // namespace

// 237 in versions 0 and 1, 228 in 2 and 3, 221 from 4.
uint8_t game_read_character_limit(uint8_t version) {
    // No limit may drop below FIRST_SERVICE, or the trap would index before the start of the
    // table.
    if (version >= 4) return 221;
    if (version >= 2) return 228;
    return 237;
}

void game_service_trap() {
    uint8_t n = machine.opcode_low;
    // The same number can mean different things: 230 reads a character in version 1 but is
    // RETURN_FALSE in version 2.
    if (n < game_read_character_limit(game.version)) {
        service_read_character();
        return;
    }
    // n is at least 221 here and at most 255, so the index stays within 0 to 34.
    Service service = SERVICES[n - FIRST_SERVICE].handler;
    if (service) service();
}

ServiceName game_service_name(uint8_t number) {
    // No version is passed in, so 0 stands for all the character-reading numbers, and 230 is named
    // RETURN_FALSE even though versions 0 and 1 read a character there.
    if (number == 0) return {"READ_CHAR", "reads input; D1.l = the next typed character (any number below 221, 228 or 237 by version)"};
    if (number < FIRST_SERVICE) return {nullptr, nullptr};
    const ServiceRow& row = SERVICES[number - FIRST_SERVICE];
    return {row.name, row.effect};
}

int game_service_number(std::string_view name) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int number = 0; number <= 255; ++number) {
        const char* known = game_service_name(static_cast<uint8_t>(number)).name;
        // The null test must come first, as comparing a string_view with a null pointer is
        // undefined. Names must stay unique, since the lowest matching number wins.
        if (known != nullptr && name == known) return number;
    }
    return -1;
}
