#pragma once
// Mistakes in a game's memory image that the players would not report: a
// marker string that identification cannot see, a hint code of another game,
// hints asked for without a hint file, an image of odd size.
#include <cstdint>
#include <string>
#include <vector>

struct MarkerFound {
    uint32_t offset;
    int variant;
};

struct GameChecks {
    uint8_t version = 0;
    uint32_t memory_size = 0;
    int variant = -1;                // the variant identification finds, or -1: none (variant 0's numbers)
    uint32_t marker_offset = 0;
    std::vector<MarkerFound> unseen;  // other markers, which identification passes over (version 4 only)
    bool uses_command_request = false;  // a service 223 word in the code
    std::vector<uint16_t> hint_codes;   // hint codes of any variant loaded into D5
};

// `code` is the game's code; memory beyond it (below version 4) is zeros.
GameChecks game_check(const uint8_t* code, uint32_t code_size, uint8_t version);

// The variant whose numbers the services use: the one found, else 0.
int game_checks_effective_variant(const GameChecks& checks);

// The hint codes in the code that the game's own variant answers.
std::vector<uint16_t> game_checks_working_hint_codes(const GameChecks& checks);

// One line per mistake, without a file name. `has_hint_file` says whether a
// hint file lies beside the game; pass true when that is not known.
std::vector<std::string> game_check_warnings(const GameChecks& checks, bool has_hint_file);
