#pragma once
// Entry points from the machine into the game services, and the services' state.
#include <cstdint>
#include <string_view>

// Fields kept by the services across calls; zero at program start.
struct ServiceFields {
    uint16_t property_table_base;    // game address of object 0's 14-byte record
    uint16_t property_alias_table;   // 16-bit object numbers for objects above the limit
    uint16_t property_direct_limit;  // highest object with a record of its own
    uint16_t marker_address;         // where the game's marker string was found; cached
    uint16_t request_number_base;    // lowest picture request number; cached
};

extern ServiceFields game_services;

// Every service number below this reads a character in games of `version`.
uint8_t game_read_character_limit(uint8_t version);

// Called by vm_step for instruction words whose high byte is 0xA0, 0xA1 or 0xAC-0xAF;
// the service number is machine.opcode_low.
void game_service_trap();

// A service as game code names it ("PRINT_TEXT") and what it reads and
// changes; a null name for a number that does nothing. Of the numbers below
// the version's read-character limit, which all read a character, 0 is named.
struct ServiceName {
    const char* name;
    const char* effect;
};
ServiceName game_service_name(uint8_t number);

// The number of the service game code names `name` ("SAVE_GAME"), so that
// C++ callers name services as games do; -1 for a name no service has.
int game_service_number(std::string_view name);

// Called by vm_step when pc reaches the game's checkpoint, before the instruction runs.
void game_undo_snapshot();
bool game_undo();

// The single entry for every character of game text.
void game_output_char(uint8_t character);

void game_random_seed(uint32_t seed);
uint32_t game_random();

uint16_t game_detect_variant();
extern uint16_t game_variant;

// Puts every core record (machine, game, services, filter, pictures, hints)
// back to its program-start state and releases what they hold.
void game_reset_core();
