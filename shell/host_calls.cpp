// The core's host for a program with the console front-end alone.
#include "debug/diagnostics.h"
#include "game/host.h"
#include "shell/console_host.h"

// Passes the core's host calls straight to their console_host counterparts and keeps no state of
// its own; only character input and error messages also go through the diagnostics, which come
// first.
void host_put_char(uint8_t character) { console_host_put_char(character); }
void host_flush() { console_host_flush(); }
void host_status_char(uint8_t character) { console_host_status_char(character); }
// The diagnostics hear of the read before it starts, so a read that waits for the player has
// already been reported.
uint8_t host_get_char(uint8_t flag) {
    debug_input_reached();
    return console_host_get_char(flag);
}
void host_show_picture(uint32_t picture, uint8_t mode) { console_host_show_picture(picture, mode); }
uint8_t host_show_hints(const HintTree* tree) { return console_host_show_hints(tree); }
// The 16-bit length caps one call at 65535 bytes.
uint8_t host_save_game(const char* name, const uint8_t* data, uint16_t length) {
    return console_host_save_game(name, data, length);
}
uint8_t host_load_game(const char* name, uint8_t* data, uint16_t length) {
    return console_host_load_game(name, data, length);
}
// Shown only with the players' diagnostics setting on.
void host_error(const char* message) {
    // This condition covers the diagnostics' report alone; the console host gets the message
    // either way.
    if (debug_reports_faults()) debug_fault(message);
    console_host_error(message);
}
