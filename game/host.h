#pragma once
// What the core asks of its host. Every front-end (the plain player, the
// terminal player, the Windows and browser players, the tests) links its own
// implementation of these free functions. The core calls them on the game
// thread only, never from two threads at once.
#include <cstdint>

struct HintTree;

// Appends one character (7-bit after the output filter, or a fixed text's byte)
// to the main text; 10 ends a line. The host wraps lines itself.
void host_put_char(uint8_t character);

// Makes all main text sent so far visible; called before every wait for input.
void host_flush();

// Builds the status line: characters collect until 10, which replaces the shown line.
void host_status_char(uint8_t character);

// Blocks until the player's next input character. The host collects a whole line,
// then hands it out one character per call, ending with 10.
// Returns 0 for a line that began with "#undo" (the line is discarded),
// 1 when the host abandons the game; any other value is a character.
// flag: 1 from the game's input services, 0 from the hint menu.
inline constexpr uint8_t HOST_INPUT_UNDO = 0;
inline constexpr uint8_t HOST_INPUT_ABANDON = 1;
uint8_t host_get_char(uint8_t flag);

// Mode 0 removes the picture; any other mode shows `picture` (a number for
// format-1 files, the game address of its name for format-2 files).
void host_show_picture(uint32_t picture, uint8_t mode);

// Offered before the core runs its own hint menu; non-zero means the host
// showed the hints itself and the core does nothing more.
uint8_t host_show_hints(const HintTree* tree);

// Stores or fetches `length` bytes of game memory under `name` (zero-terminated
// 8-bit text built by the game, or nullptr for games that pass none).
// Result 0 is success; a failed load leaves the game's state usable.
// HOST_SAVE_CANCELLED: the player cancelled the name question (the game
// sees it in D7.b; games that test only for zero take it as a failure).
inline constexpr uint8_t HOST_SAVE_CANCELLED = 6;
uint8_t host_save_game(const char* name, const uint8_t* data, uint16_t length);
uint8_t host_load_game(const char* name, uint8_t* data, uint16_t length);

// Reports an internal fault of the core; the core carries on afterwards.
void host_error(const char* message);
