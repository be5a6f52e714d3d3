#include "shell/commands.h"

#include <iterator>

#include "shell/console.h"
#include "shell/events.h"
#include "shell/game_thread.h"
#include "shell/settings.h"

intptr_t shell_cmd_open(uint16_t) {
    // The dialog writes into a buffer of its own: the names of the game being
    // loaded are the game thread's until the hand-over.
    wchar_t path[GAME_PATH_CHARS] = {};
    const bool chosen = platform_choose_file(path, GAME_PATH_CHARS, GAME_FILE_FILTERS,
                                             static_cast<int32_t>(std::size(GAME_FILE_FILTERS)));
    path[GAME_PATH_CHARS - 1] = 0;
    // A cancelled choice is the player's answer, not a failure: nothing to say.
    if (!chosen) return 0;
    if (shell_request_game(path) == 0) platform_message_box(OPEN_FAILED_TEXT, OPEN_FAILED_CAPTION);
    return 0;
}

intptr_t shell_cmd_about(uint16_t) {
    platform_show_about(ABOUT_CAPTION, ABOUT_TEXT);
    return 0;
}

intptr_t shell_cmd_exit(uint16_t) {
    platform_close_main_window();
    return 0;
}

intptr_t shell_cmd_set_font(uint16_t) {
    // The new font's rows are other rows: every paragraph is wrapped anew.
    if (platform_choose_font(settings.font_face, FONT_FACE_CHARS, &settings.font_size)) console_relayout();
    return 0;
}

// No menu item or shortcut gives this command.
intptr_t shell_cmd_spare(uint16_t) { return 0; }

void shell_help() { platform_show_help(HELP_FILE, HELP_ANCHOR); }
