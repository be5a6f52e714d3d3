#pragma once
// The host the fuzz targets link: it answers the core's input from the fuzz
// data, keeps saved games in memory, and bounds how much the core may print,
// so that every run ends whatever the data holds.
#include <cstddef>
#include <cstdint>

#include "fuzz_data.h"

// Enough output for any real turn; a run that prints more is cut short.
inline constexpr uint64_t FUZZ_OUTPUT_LIMIT = 1 << 16;

struct FuzzHost {
    FuzzBytes input;         // what host_get_char hands out, byte by byte
    bool abandoned;          // host_get_char has answered 1: the game must stop
    uint64_t output_count;   // characters through host_put_char and host_status_char
    uint32_t error_count;
    uint32_t picture_calls;
    // Game text reaches the host as 7-bit codes; only a hint file's texts may be 8-bit.
    bool text_is_7bit;
    // The registers when host_get_char first answered 1: the service must leave them so.
    uint8_t registers_at_abandon[16][4];
    // What host_load_game reads when set: a saved-game file from the fuzz data.
    bool has_save_file;
    FuzzBytes save_file;
    // The last block stored by host_save_game, read back when no file is set.
    uint8_t saved[65536];
    uint32_t saved_length;
    bool has_saved;
};

extern FuzzHost fuzz_host;

// Resets every core record and the host; `input` answers host_get_char.
void fuzz_host_begin(FuzzBytes input);

// Aborts unless the registers are as they were when the host abandoned the game.
void fuzz_host_check_abandon();

// True once the run should end: the host abandoned the game or the output limit was reached.
bool fuzz_host_should_stop();
