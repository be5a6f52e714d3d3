// The core's host when the plain player runs the game.
#include "game/host.h"
#include "shell/platform/plain/plain_player.h"

// Text, input, pictures and saved games go straight to the plain player, with the same arguments
// and results.
void host_put_char(uint8_t character) { plain_put_char(character); }
void host_flush() { plain_flush(); }
void host_status_char(uint8_t character) { plain_status_char(character); }
uint8_t host_get_char(uint8_t flag) { return plain_get_char(flag); }
void host_show_picture(uint32_t picture, uint8_t mode) { plain_show_picture(picture, mode); }
// The tree is not looked at, and the answer is 0 whatever it holds.
uint8_t host_show_hints(const HintTree*) { return 0; }
uint8_t host_save_game(const char* name, const uint8_t* data, uint16_t length) {
    return plain_save_game(name, data, length);
}
uint8_t host_load_game(const char* name, uint8_t* data, uint16_t length) {
    return plain_load_game(name, data, length);
}
// The message is dropped: nothing is printed or recorded here.
void host_error(const char*) {}
