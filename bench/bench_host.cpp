/*
 * Adds main and status text to one counter and drops pictures, hints and errors, while a request
 * for input calls vm_stop and returns HOST_INPUT_ABANDON, so no key ever reaches the game.
 */
#include "bench_host.h"

#include "game/host.h"
#include "vm/machine.h"

BenchHost bench_host;

void host_put_char(uint8_t) { ++bench_host.characters; }
void host_flush() {}
void host_status_char(uint8_t) { ++bench_host.characters; }
uint8_t host_get_char(uint8_t) {
    ++bench_host.prompts;
    vm_stop();
    return HOST_INPUT_ABANDON;
}
void host_show_picture(uint32_t, uint8_t) {}
uint8_t host_show_hints(const HintTree*) { return 0; }
uint8_t host_save_game(const char*, const uint8_t*, uint16_t) { return 1; }
uint8_t host_load_game(const char*, uint8_t*, uint16_t) { return 1; }
void host_error(const char*) {}
