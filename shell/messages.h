#pragma once
// Numbers of the main window's messages and of the menu commands. The message
// numbers are those of the Windows front-end; the other front-ends translate
// their own events into them. (Named apart from the platform's own macros so
// that the Windows front-end can include both.)
#include <cstdint>

inline constexpr uint32_t MESSAGE_CREATE = 1;
inline constexpr uint32_t MESSAGE_DESTROY = 2;
inline constexpr uint32_t MESSAGE_SIZE = 5;
inline constexpr uint32_t MESSAGE_SET_FOCUS = 7;
inline constexpr uint32_t MESSAGE_KILL_FOCUS = 8;
inline constexpr uint32_t MESSAGE_PAINT = 15;
inline constexpr uint32_t MESSAGE_HELP = 83;
inline constexpr uint32_t MESSAGE_KEY_UP = 257;     // parameter: the key's virtual-key code
inline constexpr uint32_t MESSAGE_CHAR = 258;       // parameter: the typed character's code
inline constexpr uint32_t MESSAGE_COMMAND = 273;    // low 16 bits of wparam: the command
inline constexpr uint32_t MESSAGE_INIT_MENU_POPUP = 279;
inline constexpr uint32_t WM_SHOW_PICTURE = 1025;   // private: the game thread shows or hides the picture
inline constexpr uint32_t MESSAGE_INPUT_EDIT = 1026;  // private: parameter an InputEdit (shell/input.h)

// Virtual-key codes of the history keys, as MESSAGE_KEY_UP carries them.
inline constexpr uintptr_t INPUT_VK_UP = 0x26;
inline constexpr uintptr_t INPUT_VK_DOWN = 0x28;
// The scrolling keys, whose releases the line input leaves alone.
inline constexpr uintptr_t INPUT_VK_PRIOR = 0x21;
inline constexpr uintptr_t INPUT_VK_NEXT = 0x22;

inline constexpr uint16_t CMD_EXIT = 40007;
inline constexpr uint16_t CMD_SET_FONT = 40012;
inline constexpr uint16_t CMD_ABOUT = 40016;
inline constexpr uint16_t CMD_OPEN = 40032;
inline constexpr uint16_t CMD_SPARE = 40034;
inline constexpr uint16_t CMD_ANIMATION = 40036;  // turns the pictures' animation on or off
// The story so far saved as a text file: each front-end's own command, not
// in the shared command table.
inline constexpr uint16_t CMD_SAVE_TRANSCRIPT = 40060;
