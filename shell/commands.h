#pragma once
// The menu's commands, on the UI thread; each returns 0.
#include <cstdint>

#include "shell/platform.h"

// The commands' numbers, as the menus and shortcuts of every front-end give them.
inline constexpr uint16_t CMD_EXIT = 40007;
inline constexpr uint16_t CMD_SET_FONT = 40012;
inline constexpr uint16_t CMD_ABOUT = 40016;
inline constexpr uint16_t CMD_OPEN = 40032;
inline constexpr uint16_t CMD_SPARE = 40034;
inline constexpr uint16_t CMD_ANIMATION = 40036;  // turns the pictures' animation on or off
// The story so far saved as a text file: each front-end's own command, not
// in the shared command table.
inline constexpr uint16_t CMD_SAVE_TRANSCRIPT = 40060;
// The picture in its pane beside the text, or floating over it: each
// front-end's own command too.
inline constexpr uint16_t CMD_PICTURE_PANE = 40040;

inline constexpr const wchar_t* OPEN_FAILED_TEXT = L"open failed!";
inline constexpr const wchar_t* OPEN_FAILED_CAPTION = L"Oh";
// What Set Font says in a front-end whose font is not its own to choose.
inline constexpr const wchar_t* SET_FONT_TEXT = L"Not implemented...  Drop me a mail if you want this done!";
inline constexpr const wchar_t* ABOUT_CAPTION = L"About Ombrice";
inline constexpr const wchar_t* ABOUT_TEXT =
    L"Ombrice 1.0\n"
    L"Player for Ombrice games: virtual machine, game services, pictures and hints.\n"
    L"Shell and platform layers 1.0.\n"
    L"Copyright the Ombrice developers.";
inline constexpr const wchar_t* HELP_FILE = L"ombrice.htm";
inline constexpr const wchar_t* HELP_ANCHOR = L"Main_Contents";

// The open dialog's list: game files first, then everything.
inline constexpr FileFilter GAME_FILE_FILTERS[] = {
    {L"Ombrel Game Files (*.omb)", L"*.omb"},
    {L"All files (*.*)", L"*.*"},
};

// File dialog, then the hand-over of the chosen game. Cancelled: nothing is
// said; a choice that cannot be handed over: "open failed!". Either way the
// running game goes on.
intptr_t shell_cmd_open(uint16_t command);
intptr_t shell_cmd_about(uint16_t command);
intptr_t shell_cmd_exit(uint16_t command);
intptr_t shell_cmd_set_font(uint16_t command);
intptr_t shell_cmd_spare(uint16_t command);
