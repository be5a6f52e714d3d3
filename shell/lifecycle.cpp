#include "shell/lifecycle.h"

#include "hints/hint_tree.h"
#include "pictures/picture_file.h"
#include "shell/console.h"
#include "shell/game_thread.h"
#include "shell/input.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/settings.h"
#include "shell/sync.h"

bool shell_start() {
    pic_attach_to_game();
    hint_attach_to_game();
    if (!shell_start_game_thread()) return false;
    console_measure();
    if (console_allocate() == 0) {
        platform_message_box(L"Could not allocate memory", nullptr);
        shell_stop_game_thread();
        return false;
    }
    settings_load();
    return true;
}

void shell_open_command_line(const wchar_t* command_line) {
    // The whole command line is the path; nothing is stripped from it.
    if (command_line != nullptr && command_line[0] != 0) shell_request_game(command_line);
}

void shell_stop() {
    // The game thread goes first: it may be printing into the buffers freed below.
    shell_stop_game_thread();
    settings_save();
    console_free();
}

void shell_reset() {
    shell_reset_signals();
    console_reset();
    input_reset();
    settings_reset();
    shell_picture_reset();
}
