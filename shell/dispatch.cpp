#include "shell/dispatch.h"

#include "shell/commands.h"
#include "shell/console.h"
#include "shell/input.h"
#include "shell/messages.h"
#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/settings.h"

namespace {

intptr_t on_key(uint32_t message, uintptr_t wparam, intptr_t) { return input_on_key(message, wparam); }
// The default handling of a menu about to open is skipped.
intptr_t on_init_menu_popup(uint32_t, uintptr_t, intptr_t) { return 0; }
intptr_t on_paint(uint32_t, uintptr_t, intptr_t) { return console_paint(); }
intptr_t on_set_focus(uint32_t, uintptr_t, intptr_t) { return console_focus_gained(); }
intptr_t on_kill_focus(uint32_t, uintptr_t, intptr_t) { return console_focus_lost(); }
intptr_t on_show_picture(uint32_t, uintptr_t wparam, intptr_t) { return shell_show_picture_window(wparam); }

}  // namespace

const MessageEntry message_table[MESSAGE_TABLE_SIZE] = {
    {MESSAGE_CREATE, shell_on_create},             // menu and shortcuts
    {MESSAGE_COMMAND, shell_on_command},           // menu commands, through command_table
    {MESSAGE_KEY_UP, on_key},                      // history keys, page release
    {MESSAGE_CHAR, on_key},                        // line editing, Enter, page release
    {MESSAGE_INIT_MENU_POPUP, on_init_menu_popup}, // nothing
    {MESSAGE_PAINT, on_paint},                     // the console
    {MESSAGE_SIZE, shell_on_size},                 // lays the console out again
    {MESSAGE_DESTROY, shell_on_destroy},           // keeps the picture window's position, ends the loop
    {MESSAGE_SET_FOCUS, on_set_focus},             // creates the caret
    {MESSAGE_KILL_FOCUS, on_kill_focus},           // destroys the caret
    {MESSAGE_HELP, shell_help},                    // the help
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

intptr_t shell_on_command(uint32_t, uintptr_t wparam, intptr_t lparam) {
    const auto command = static_cast<uint16_t>(wparam & 0xFFFF);
    const auto notification = static_cast<uint16_t>((wparam >> 16) & 0xFFFF);
    for (const CommandEntry& entry : command_table)
        if (entry.command == command) return entry.handler(command, lparam, notification);
    return 0;
}

intptr_t shell_on_create(uint32_t, uintptr_t, intptr_t) {
    platform_create_menu();
    return 0;
}

intptr_t shell_on_size(uint32_t, uintptr_t, intptr_t) {
    // The first size message comes during creation, before the console exists.
    if (console.text_ring != nullptr) console_relayout();
    return 0;
}

intptr_t shell_on_destroy(uint32_t, uintptr_t, intptr_t) {
    if (picture_display.window_open) platform_picture_window_position(&settings.gfx_left, &settings.gfx_top);
    platform_quit(0);
    return 0;
}
