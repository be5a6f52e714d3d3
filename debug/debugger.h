#pragma once
// The plain player's debugger (--plain --debug). A typed line that begins
// with '#' (other than the player's own "#undo") is a debugger command, which
// the game never sees; while the game is stopped, at a breakpoint or after a
// step, the '#' may be left out. Addresses are numbers or the symbols of --symbols.
#include <string>
#include <string_view>

struct DebuggerConsole {
    // A line typed while the game is stopped (UTF-8, no line end); false at
    // the end of input, which stops the game.
    bool (*read_line)(std::string* line);
    // Answers, whole lines, and the prompt.
    void (*write)(std::string_view text);
    // What "help" shows: the commands as the player's manual lists them.
    const char* help;
};

void debugger_attach(const DebuggerConsole& console);
bool debugger_attached();

// A typed line meant for the debugger.
bool debugger_is_command(std::string_view line);
// Runs one command line ("#break turn"); at the game's prompt a step or a
// breakpoint takes effect once the game runs on.
void debugger_command(std::string_view line);

// debug_run calls these: before every instruction, and when something stops
// the game on its own (a million instructions without input).
void debugger_before_step();
void debugger_stop(const std::string& why);
