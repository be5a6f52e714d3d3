#pragma once
// Start-up and shutdown of the shell's logic, in the order the front-ends
// follow around their own windows:
//   create the main window -> shell_start -> show and paint it ->
//   shell_open_command_line -> message loop -> shell_stop.

// Starts the game thread, lays out and allocates the console and loads the
// settings. False when the shell cannot run: the front-end then closes its
// window and exits with 16 ("Could not allocate memory" has been shown when the
// console could not be set up).
bool shell_start();

// Hands a game named at start-up to the game thread; nothing for an empty name.
void shell_open_command_line(const wchar_t* command_line);

// Ends the game thread, saves the settings and frees the console.
void shell_stop();

// Every record of the shell back to its start-up state (tests; no game thread running).
void shell_reset();
