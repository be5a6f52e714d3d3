// The shell's platform contract in the page: everything is handed to the
// page's player object; what the game must wait for (a box it raised, the
// name of a save) suspends the game's call stack.
#include "shell/commands.h"
#include "shell/console.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/platform/web/web_bridge.h"
#include "shell/platform/web/web_state.h"
#include "shell/settings.h"
#include "shell/wide_text.h"

bool platform_console_metrics(ConsoleMetrics* metrics) {
    int32_t values[5] = {};
    if (!ombrice_js_metrics(values)) return false;
    *metrics = ConsoleMetrics{values[0], values[1], values[2], values[3], values[4]};
    return true;
}

// The page sets the console in a font whose every character takes the same
// whole number of pixels, so a run's width is its length times that.
int32_t platform_text_width(const wchar_t*, int32_t length) {
    return length > 0 ? length * ombrice_js_char_width() : 0;
}

void platform_request_repaint(bool erase_background) { ombrice_js_request_repaint(erase_background); }

void platform_draw_text(int32_t x, int32_t y, const wchar_t* text, int32_t length, ConsoleStyle style,
                        const ShellRect* fill) {
    const ShellRect none{0, 0, 0, 0};
    const ShellRect& area = fill != nullptr ? *fill : none;
    ombrice_js_draw_text(x, y, text, length, style, area.left, area.top, area.right, area.bottom, fill != nullptr);
}

void platform_caret_create(int32_t width, int32_t height) { ombrice_js_caret(CARET_CREATE, width, height); }
void platform_caret_destroy() { ombrice_js_caret(CARET_DESTROY, 0, 0); }
void platform_caret_show() { ombrice_js_caret(CARET_SHOW, 0, 0); }
void platform_caret_hide() { ombrice_js_caret(CARET_HIDE, 0, 0); }
void platform_caret_move(int32_t x, int32_t y) { ombrice_js_caret(CARET_MOVE, x, y); }

void platform_message_box(const wchar_t* text, const wchar_t* caption) {
    // A box the game raises (a failed save) holds the game until it is closed;
    // one from a menu command only shows.
    const bool blocking = web_on_game_stack();
    ombrice_js_message_box(text, caption, blocking);
    if (blocking) web_wait_for_dialog();
}

// The page runs Open only once the player has chosen files (a cancelled
// chooser runs nothing): an empty path means they held no game, which the
// shell then says failed.
bool platform_choose_file(wchar_t* path, int32_t capacity, const FileFilter*, int32_t) {
    const bool game = web.chosen_path[0] != 0 && shell_copy_wide(path, static_cast<size_t>(capacity), web.chosen_path);
    if (!game && capacity > 0) path[0] = 0;
    web.chosen_path[0] = 0;
    if (game) web.game_state = WEB_GAME_OPENING;
    return true;
}

void platform_ask_save_name(bool saving, wchar_t* name, int32_t capacity) {
    name[0] = 0;
    if (!web_on_game_stack()) return;
    web.save_name[0] = 0;
    ombrice_js_ask_save_name(saving);
    web_wait_for_dialog();
    shell_copy_wide(name, static_cast<size_t>(capacity), web.save_name);
}

// The page sets its text size with a control of its own, not through the menu's command.
bool platform_choose_font(wchar_t*, int32_t, int32_t*) {
    platform_message_box(SET_FONT_TEXT, nullptr);
    return false;
}

SettingsOpen platform_settings_open() {
    switch (ombrice_js_settings_open()) {
        case 1: return SETTINGS_OPENED;
        case 2: return SETTINGS_CREATED;
        default: return SETTINGS_UNAVAILABLE;
    }
}

bool platform_settings_read(const char* name, uint8_t* bytes, uint32_t size) {
    return ombrice_js_settings_read(name, bytes, size);
}

void platform_settings_write(const char* name, SettingKind, const uint8_t* bytes, uint32_t size) {
    ombrice_js_settings_write(name, bytes, size);
}

// Every value is written through at once; there is nothing to close.
void platform_settings_close() {}

// The page keeps the whole panel on the screen, title bar first (a page must
// never scroll sideways to show it). Where it put the panel is the position
// kept, so that a drag goes on from where the panel stopped. A picture in a
// pane of its own takes room from the story: the console is laid out for the
// room left before the game prints on.
void platform_picture_window_create(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (ombrice_js_picture_window(PICTURE_CREATE, left, top, width, height)) console_relayout();
    platform_picture_window_position(&settings.gfx_left, &settings.gfx_top);
}

void platform_picture_window_move(int32_t left, int32_t top) {
    ombrice_js_picture_window(PICTURE_MOVE, left, top, 0, 0);
    platform_picture_window_position(&settings.gfx_left, &settings.gfx_top);
}

void platform_picture_window_destroy() {
    if (ombrice_js_picture_window(PICTURE_DESTROY, 0, 0, 0, 0)) console_relayout();
}

void platform_picture_window_position(int32_t* left, int32_t* top) {
    int32_t left_top[2] = {*left, *top};
    ombrice_js_picture_position(left_top);
    *left = left_top[0];
    *top = left_top[1];
}

// One thread: the window's side runs at once, with the picture lock already released.
void platform_send_show_picture(uint8_t mode, uint32_t picture) {
    shell_show_picture_window(mode);
    if (mode != 0) ombrice_js_picture_shown(picture);
}

void platform_show_help(const wchar_t* file, const wchar_t* anchor) { ombrice_js_show_help(file, anchor); }

void platform_show_about(const wchar_t* caption, const wchar_t* text) { ombrice_js_show_about(caption, text); }

// The page's menu is part of the page itself.
void platform_create_menu() {}

// A page cannot close its own window: Exit closes the game instead.
void platform_close_main_window() {
    web_stop_game();
    ombrice_js_close_game();
}

void platform_quit(int32_t) {}

intptr_t platform_default_message(uint32_t, uintptr_t, intptr_t) { return 0; }
