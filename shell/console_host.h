#pragma once
// The core's host operations as the console front-ends implement them, under
// names of their own: host_calls.cpp hands the host_* functions to these, and
// a program that also holds another front-end chooses between the two.
// Called on the game thread, with the contracts of game/host.h.
#include <cstdint>

struct HintTree;

void console_host_put_char(uint8_t character);
void console_host_flush();
void console_host_status_char(uint8_t character);
uint8_t console_host_get_char(uint8_t flag);
void console_host_show_picture(uint32_t picture, uint8_t mode);
// The game's last picture request (mode 0: none), which the autosave keeps so
// that a resumed game shows its picture again; a load forgets it.
void console_host_picture_request(uint8_t* mode, uint32_t* picture);
void console_host_forget_picture();
uint8_t console_host_show_hints(const HintTree* tree);
uint8_t console_host_save_game(const char* name, const uint8_t* data, uint16_t length);
uint8_t console_host_load_game(const char* name, uint8_t* data, uint16_t length);
void console_host_error(const char* message);
