#pragma once
// The Windows numbers that message_table (shell/dispatch.h) decodes: the main
// window's messages and the key codes that its key releases carry. Only the
// table and the Windows front-end use them; the other front-ends call the
// shell's own entry points (shell/events.h). (Named apart from the platform's
// own macros so that the Windows front-end can include both.)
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

// Virtual-key codes of the keys whose release means something to the shell.
inline constexpr uintptr_t INPUT_VK_UP = 0x26;
inline constexpr uintptr_t INPUT_VK_DOWN = 0x28;
inline constexpr uintptr_t INPUT_VK_PRIOR = 0x21;
inline constexpr uintptr_t INPUT_VK_NEXT = 0x22;
