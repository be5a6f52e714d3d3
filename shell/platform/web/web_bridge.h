#pragma once
// The page's side of the browser player, as the C++ code calls it. Each of
// these is a function of library_ombrice.js, which hands it to the page's
// player object (web/player.js). Wide text crosses as 32-bit code points.
#include <cstdint>

extern "C" {

// Suspends the game's call stack until the page resumes it (Asyncify): the
// browser runs its events meanwhile. `reason` tells the page why (WebSleep).
void ombrice_js_sleep(int32_t reason);
// Resumes a sleeping game soon, from the browser's event loop (never at once).
void ombrice_js_wake();

bool ombrice_js_metrics(int32_t* five_values);
int32_t ombrice_js_char_width();
void ombrice_js_request_repaint(bool erase);
void ombrice_js_draw_text(int32_t x, int32_t y, const wchar_t* text, int32_t length, int32_t style,
                          int32_t fill_left, int32_t fill_top, int32_t fill_right, int32_t fill_bottom, bool fill);
void ombrice_js_caret(int32_t operation, int32_t a, int32_t b);
// Shows a box; `blocking` means the game waits for it (it then calls web_dialog_closed).
void ombrice_js_message_box(const wchar_t* text, const wchar_t* caption, bool blocking);
void ombrice_js_ask_save_name(bool saving);
int32_t ombrice_js_settings_open();
bool ombrice_js_settings_read(const char* name, uint8_t* bytes, uint32_t size);
void ombrice_js_settings_write(const char* name, const uint8_t* bytes, uint32_t size);
// True when the picture's pane took room from the console or gave it back.
bool ombrice_js_picture_window(int32_t operation, int32_t left, int32_t top, int32_t width, int32_t height);
void ombrice_js_picture_position(int32_t* left_top);
void ombrice_js_picture_shown(uint32_t picture);
void ombrice_js_show_help(const wchar_t* file, const wchar_t* anchor);
void ombrice_js_show_about(const wchar_t* caption, const wchar_t* text);
void ombrice_js_close_game();
void ombrice_js_storage_changed();
// One line of the diagnostics pane (UTF-8).
void ombrice_js_diagnostic(const char* line);
}

// Why the game's call stack is suspended.
enum WebSleep : int32_t {
    WEB_SLEEP_EVENT = 0,   // waiting for the player (a line, a page release, a game)
    WEB_SLEEP_YIELD = 1,   // a long stretch of game code lets the page breathe
    WEB_SLEEP_DIALOG = 2,  // a message box or the save-name question is open
};

enum WebCaretOperation : int32_t { CARET_CREATE, CARET_DESTROY, CARET_SHOW, CARET_HIDE, CARET_MOVE };
enum WebPictureOperation : int32_t { PICTURE_CREATE, PICTURE_MOVE, PICTURE_DESTROY };
