// The core's host in the ombrice program: the terminal player's console host,
// or the plain player's.
#include "shell/platform/terminal/ombrice_host.h"

#include "debug/diagnostics.h"
#include "game/host.h"
#include "shell/console_host.h"
#include "shell/platform/plain/plain_player.h"

namespace {

// Set on the main thread before any game thread exists, and never again.
OmbriceHost chosen = OMBRICE_HOST_TERMINAL;

bool plain() { return chosen == OMBRICE_HOST_PLAIN; }

}  // namespace

void ombrice_choose_host(OmbriceHost host) { chosen = host; }

void host_put_char(uint8_t character) { plain() ? plain_put_char(character) : console_host_put_char(character); }
void host_flush() { plain() ? plain_flush() : console_host_flush(); }
void host_status_char(uint8_t character) {
    plain() ? plain_status_char(character) : console_host_status_char(character);
}
// Both front-ends pass through here for each character asked for, not once per typed line. The
// debugger is told first because the plain player's read may itself run debugger commands before
// it returns a character.
uint8_t host_get_char(uint8_t flag) {
    debug_input_reached();
    return plain() ? plain_get_char(flag) : console_host_get_char(flag);
}
void host_show_picture(uint32_t picture, uint8_t mode) {
    plain() ? plain_show_picture(picture, mode) : console_host_show_picture(picture, mode);
}
// The plain player prints nothing and leaves the tree unread; the 0 goes back at once.
uint8_t host_show_hints(const HintTree* tree) { return plain() ? 0 : console_host_show_hints(tree); }
// With a null name the plain player prompts and takes the next typed line as the file name, so a
// save can use up input meant for the game.
uint8_t host_save_game(const char* name, const uint8_t* data, uint16_t length) {
    return plain() ? plain_save_game(name, data, length) : console_host_save_game(name, data, length);
}
uint8_t host_load_game(const char* name, uint8_t* data, uint16_t length) {
    return plain() ? plain_load_game(name, data, length) : console_host_load_game(name, data, length);
}
// The plain player has no display step of its own here: its message goes out only through
// debug_fault, and only while fault reports are on.
void host_error(const char* message) {
    if (debug_reports_faults()) debug_fault(message);
    if (!plain()) console_host_error(message);
}
