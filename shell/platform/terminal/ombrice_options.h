#pragma once
// The command line of ombrice, read by one parser for both players: every
// option is known in every mode, so a wrong one is refused the same way
// whichever player would have run.
#include <string>

#include "debug/diagnostics.h"
#include "shell/platform/plain/plain_player.h"
#include "shell/platform/terminal/terminal.h"

struct OmbriceCommandLine {
    bool help = false;     // --help or -h: the rest of the line is not read
    bool version = false;  // --version: likewise
    bool plain = false;    // --plain anywhere on the line
    // The first option that only the plain player takes (the terminal player refuses it).
    std::string plain_only;
    TerminalOptions terminal;
    PlainOptions plain_options;  // the game and the saves folder are in both records
    DebugOptions debug;          // both players
};

// Reads argv[1..argc-1]; false with `error` set ("unknown option '--frob'")
// when the line is wrong. Whether a game was named is the caller's question.
bool ombrice_parse_command_line(int argc, const char* const* argv, OmbriceCommandLine* line, std::string* error);
