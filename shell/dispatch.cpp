#include "shell/dispatch.h"

#include "shell/commands.h"
#include "shell/events.h"
#include "shell/messages.h"
#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/platform.h"

namespace {

// The keys whose release means something; the others' releases only let a held page go.
ShellKey released_key(uintptr_t virtual_key) {
    switch (virtual_key) {
        case INPUT_VK_UP: return SHELL_KEY_UP;
        case INPUT_VK_DOWN: return SHELL_KEY_DOWN;
        case INPUT_VK_PRIOR: return SHELL_KEY_PAGE_UP;
        case INPUT_VK_NEXT: return SHELL_KEY_PAGE_DOWN;
        default: return SHELL_KEY_OTHER;
    }
}

intptr_t on_key_up(uint32_t, uintptr_t wparam, intptr_t) {
    shell_key_released(released_key(wparam));
    return 0;
}

// Character codes beyond Unicode type nothing, as any code above Latin-1 does.
intptr_t on_char(uint32_t, uintptr_t wparam, intptr_t) {
    shell_char(wparam <= 0x10FFFF ? static_cast<char32_t>(wparam) : U'\uFFFF');
    return 0;
}

// The default handling of a menu about to open is skipped.
intptr_t on_init_menu_popup(uint32_t, uintptr_t, intptr_t) { return 0; }
intptr_t on_paint(uint32_t, uintptr_t, intptr_t) {
    shell_paint();
    return 0;
}
intptr_t on_set_focus(uint32_t, uintptr_t, intptr_t) {
    shell_focus(true);
    return 0;
}
intptr_t on_kill_focus(uint32_t, uintptr_t, intptr_t) {
    shell_focus(false);
    return 0;
}
intptr_t on_help(uint32_t, uintptr_t, intptr_t) {
    shell_help();
    return 0;
}
intptr_t on_show_picture(uint32_t, uintptr_t wparam, intptr_t) { return shell_show_picture_window(wparam != 0); }

intptr_t run_command(uint16_t command) {
    for (const CommandEntry& entry : command_table)
        if (entry.command == command) return entry.handler(command);
    return 0;
}

}  // namespace

const MessageEntry message_table[MESSAGE_TABLE_SIZE] = {
    {MESSAGE_CREATE, shell_on_create},             // menu and shortcuts
    {MESSAGE_COMMAND, shell_on_command},           // menu commands, through command_table
    {MESSAGE_KEY_UP, on_key_up},                   // history keys, page release
    {MESSAGE_CHAR, on_char},                       // typing, Enter, Ctrl+letter editing, page release
    {MESSAGE_INIT_MENU_POPUP, on_init_menu_popup}, // nothing
    {MESSAGE_PAINT, on_paint},                     // the console
    {MESSAGE_SIZE, shell_on_size},                 // lays the console out again
    {MESSAGE_DESTROY, shell_on_destroy},           // keeps the picture window's position, ends the loop
    {MESSAGE_SET_FOCUS, on_set_focus},             // creates the caret
    {MESSAGE_KILL_FOCUS, on_kill_focus},           // destroys the caret
    {MESSAGE_HELP, on_help},                       // the help
    {WM_SHOW_PICTURE, on_show_picture},            // shows or hides the picture window
};

const CommandEntry command_table[COMMAND_TABLE_SIZE] = {
    {CMD_OPEN, shell_cmd_open},
    {CMD_EXIT, shell_cmd_exit},
    {CMD_ABOUT, shell_cmd_about},
    {CMD_SPARE, shell_cmd_spare},
    {CMD_SET_FONT, shell_cmd_set_font},
    {CMD_ANIMATION, shell_cmd_animation},
};

intptr_t shell_window_proc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    for (const MessageEntry& entry : message_table)
        if (entry.message == message) return entry.handler(message, wparam, lparam);
    return platform_default_message(message, wparam, lparam);
}

// The high 16 bits of wparam (where the command came from) and lparam are no command's concern.
intptr_t shell_on_command(uint32_t, uintptr_t wparam, intptr_t) {
    return run_command(static_cast<uint16_t>(wparam & 0xFFFF));
}

void shell_command(uint16_t command) { run_command(command); }

intptr_t shell_on_create(uint32_t, uintptr_t, intptr_t) {
    shell_create();
    return 0;
}

intptr_t shell_on_size(uint32_t, uintptr_t, intptr_t) {
    shell_resize();
    return 0;
}

intptr_t shell_on_destroy(uint32_t, uintptr_t, intptr_t) {
    shell_destroy();
    return 0;
}
