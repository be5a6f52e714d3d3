#pragma once
// The plain player: a game on standard input and output, with no terminal
// control codes, for scripts, tests and screen readers.
#include <cstdint>
#include <string>

struct PlainOptions {
    std::string game_path;
    bool seed_given = false;
    uint32_t seed = 0;
    std::string saves_folder = ".";
    int width = 0;  // 0: no wrapping
    bool show_status = false;
    std::string transcript_path;
    std::string pictures_folder;
};

// Runs the game to its end; returns the process exit status.
int plain_run(const PlainOptions& options);

// The host operations of the plain player.
void plain_put_char(uint8_t character);
void plain_flush();
void plain_status_char(uint8_t character);
uint8_t plain_get_char(uint8_t flag);
void plain_show_picture(uint32_t picture, uint8_t mode);
uint8_t plain_save_game(const char* name, const uint8_t* data, uint16_t length);
uint8_t plain_load_game(const char* name, uint8_t* data, uint16_t length);
