#pragma once
// State of the browser player's platform layer, shared by its files.
#include <cstdint>

#include "shell/game_thread.h"

// Whether a game is open, as the page shows it.
enum WebGameState : int32_t {
    WEB_NO_GAME = 0,       // none yet, or the player closed it
    WEB_GAME_OPENING = 1,  // handed to the game thread, not loaded yet
    WEB_GAME_PLAYING = 2,
    WEB_GAME_ENDED = 3,    // the game stopped by itself
    WEB_GAME_FAILED = 4,   // the last game asked for could not be loaded
};

struct WebState {
    // Depth of calls from the page into the UI side (key, paint, menu...). Zero
    // while the game's own call stack runs: the platform then knows that a
    // message box or a question may suspend it.
    int32_t ui_depth = 0;

    bool dialog_open = false;  // a box or question the game waits for
    wchar_t chosen_path[GAME_PATH_CHARS] = {};  // the page's answer to the file chooser
    wchar_t save_name[GAME_PATH_CHARS] = {};    // the player's answer to the save-name question

    WebGameState game_state = WEB_NO_GAME;
};

extern WebState web;

// Marks a call from the page as the UI side for as long as it lasts.
struct UiCall {
    UiCall() { ++web.ui_depth; }
    ~UiCall() { --web.ui_depth; }
    UiCall(const UiCall&) = delete;
    UiCall& operator=(const UiCall&) = delete;
};

inline bool web_on_game_stack() { return web.ui_depth == 0; }

// Suspends the game until the open dialog is answered.
void web_wait_for_dialog();

// The diagnostics setting, as settings_load left it or the menu turned it.
void web_diagnostics_apply();

// Exit in a page: the running game stops and nothing takes its place.
void web_stop_game();
