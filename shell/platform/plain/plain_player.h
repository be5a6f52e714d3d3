#pragma once
// The plain player: a game on standard input and output, with no terminal
// control codes, for scripts, bots, tests and screen readers. Standard output
// carries the game's text and the player's own few lines (name prompts,
// pictures); errors go to standard error.
#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>
#include <string_view>

struct Picture;

struct PlainOptions {
    std::string game_path;
    bool seed_given = false;
    uint32_t seed = 0;
    std::string saves_folder;  // empty: a folder per game in the user's data folder
    int width = 0;  // 0: no wrapping
    bool show_status = false;
    std::string transcript_path;
    std::string pictures_folder;  // empty: pictures are not written
    bool debugger = false;  // --debug: lines beginning with '#' go to the debugger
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

// --- Text in and out (plain_text.cpp) ---

// Starts the text side: output to `out`, typed lines from `in`, and the
// transcript when the options name one. False (with a message on stderr) when
// the transcript cannot be opened.
bool plain_text_start(const PlainOptions& options, std::FILE* out, std::istream* in);
// Ends the last line, closes the transcript. False when some output could
// not be written.
bool plain_text_finish();

// Ends the current line if it holds text, then writes `utf8` as a line of its
// own (control characters left out).
void plain_show_line(std::string_view utf8);
// Flushes, then reads one typed line (Latin-1, without its line end) and adds
// it to the transcript. False at the end of input, which stops the game.
bool plain_read_line(std::string* latin1);
bool plain_input_ended();
// The debugger's side of the text: its lines, read without the transcript
// seeing them, and its answers, after the game's text written so far.
bool plain_read_debugger_line(std::string* utf8);
void plain_write_debugger(std::string_view utf8);

// --- Pictures (plain_pictures.cpp) ---

// Where pictures go; empty: nowhere. Numbering starts again at 1.
void plain_pictures_start(const std::string& folder);
// Writes a decoded picture as an 8-bit palette PNG with the display colours
// at gamma 1.0. False with `error` set when the file cannot be written.
bool plain_write_png(const Picture& picture, const std::string& path, std::string* error);
