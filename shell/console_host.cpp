// The core's host for the console front-ends: text goes to the console,
// input comes from the line input, pictures go to the picture window, saves to
// the saves folder. The core calls all of these on the game thread.
#include "shell/console_host.h"

#include <mutex>

#include "shell/console.h"
#include "shell/input.h"
#include "shell/picture_animation.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/saved_games.h"
#include "shell/sync.h"

namespace {

// Game thread only, as every host operation.
uint8_t requested_mode = 0;
uint32_t requested_picture = 0;

// The plain file name to save under, or false: a game of the last version
// passes no name and the player is asked; an empty answer cancels.
bool save_name(const char* game_name, bool saving, char* out, size_t capacity, bool* refused,
               bool* cancelled) {
    *refused = false;
    *cancelled = false;
    if (game_name != nullptr) {
        *refused = !saved_game_name_from_game(game_name, out, capacity);
        return !*refused;
    }
    wchar_t typed[SAVE_NAME_SCAN] = {};
    platform_ask_save_name(saving, typed, SAVE_NAME_SCAN);
    typed[SAVE_NAME_SCAN - 1] = 0;
    *cancelled = typed[0] == 0;
    if (*cancelled) return false;
    *refused = !saved_game_name_from_player(typed, out, capacity);
    return !*refused;
}

}  // namespace

void console_host_put_char(uint8_t character) { console_put_char(character); }
void console_host_flush() { console_flush(); }
void console_host_status_char(uint8_t character) { console_status_char(character); }
uint8_t console_host_get_char(uint8_t flag) { return input_get_char(flag); }

void console_host_show_picture(uint32_t picture, uint8_t mode) {
    requested_mode = mode;
    requested_picture = mode != 0 ? picture : 0;
    if (mode != 0) {
        std::lock_guard<std::mutex> hold(shell_signals.picture_lock);
        ShownPicture decoded;
        shell_picture_take(shell_decode_picture(picture, &decoded) ? &decoded : nullptr);
        shell_animation_begin();
    } else {
        shell_animation_stop();
    }
    // Released before the hand-over: the window's re-creation takes the lock itself.
    platform_send_show_picture(mode, picture);
}

void console_host_picture_request(uint8_t* mode, uint32_t* picture) {
    *mode = requested_mode;
    *picture = requested_picture;
}

void console_host_forget_picture() { requested_mode = 0, requested_picture = 0; }

// The console players show hints through the core's own menu.
uint8_t console_host_show_hints(const HintTree*) { return 0; }

uint8_t console_host_save_game(const char* name, const uint8_t* data, uint16_t length) {
    char plain[SAVE_NAME_BYTES + 1];
    bool refused = false;
    bool cancelled = false;
    if (!save_name(name, true, plain, sizeof plain, &refused, &cancelled)) {
        if (cancelled) return SAVE_CANCELLED;
        if (refused) platform_message_box(L"Open failed", nullptr);
        return 1;
    }
    switch (saved_game_write(plain, data, length)) {
        case SAVE_DONE: return 0;
        case SAVE_WRITE_FAILED: platform_message_box(L"Write failed", nullptr); return 1;
        default: platform_message_box(L"Open failed", nullptr); return 1;
    }
}

uint8_t console_host_load_game(const char* name, uint8_t* data, uint16_t length) {
    char plain[SAVE_NAME_BYTES + 1];
    bool refused = false;
    bool cancelled = false;
    if (!save_name(name, false, plain, sizeof plain, &refused, &cancelled)) return cancelled ? SAVE_CANCELLED : 1;
    return saved_game_read(plain, data, length) == SAVE_DONE ? 0 : 1;
}

// The core's fault texts are shown nowhere.
void console_host_error(const char*) {}
