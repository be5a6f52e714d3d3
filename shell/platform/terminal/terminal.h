#pragma once
// The terminal player: the shell's console filling a terminal, through the
// wide-character curses library. The UI thread runs the curses loop; the game
// thread is the shell's, and reaches the UI thread only through a wake-up pipe.
#include <string>

struct TerminalOptions {
    std::string game_path;        // empty: an empty console until a game is opened
    std::string saves_folder;     // empty: a folder per game in the user's data folder
    bool no_more = false;         // never hold output after a full page
    bool ascii = false;           // characters above 127 as plain ASCII, for braille displays
    bool no_resume = false;       // a game left in progress starts afresh, unasked
    std::string transcript_path;  // empty: no transcript is appended to
};

// What terminal_run gives when the terminal cannot be driven (an unknown or
// dumb TERM): nothing has been drawn, and the plain player can run.
inline constexpr int TERMINAL_UNAVAILABLE = -1;

// Plays in the terminal until the player leaves; returns the exit status
// (16 when the shell cannot start) or TERMINAL_UNAVAILABLE.
int terminal_run(const TerminalOptions& options);
