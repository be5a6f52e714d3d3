#pragma once
// The terminal player's own state and the pieces of its UI thread. Everything
// here is the UI thread's, except where a line says otherwise.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/platform/terminal/terminal.h"

enum ColourMode : uint8_t { COLOUR_NONE, COLOUR_8, COLOUR_256, COLOUR_TRUE };

struct Dialog;

// The picture window, as the shell sees it: a position and a size in pixels.
struct PictureOverlay {
    bool open = false;
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool removed_by_game = true;  // the game took it away: F2 does not bring it back
    bool button_held = false;     // the mouse is dragging it
};

struct TerminalUi {
    // Set before the game thread starts and read-only afterwards (the game
    // thread measures text with options.ascii).
    TerminalOptions options;
    std::thread::id ui_thread;
    int wake_read = -1;
    int wake_write = -1;  // written by either thread and by signal handlers

    std::atomic<int32_t> repaint_pending{0};  // set by either thread
    bool full_redraw = false;

    bool quit = false;             // the loop ends
    int32_t quit_code = 0;
    bool exit_requested = false;   // Ctrl+X in a dialog: leave once the dialogs have closed
    int32_t nesting = 0;           // blocking dialogs, each running the loop
    bool curses_started = false;

    bool caret_exists = false;
    bool caret_shown = false;
    int32_t caret_x = 0, caret_y = 0;  // pixels

    ColourMode colours = COLOUR_NONE;
    PictureOverlay picture;
    int32_t pane_rows_told = 0;     // the pane's rows when the console last measured the screen
    std::vector<std::shared_ptr<Dialog>> dialogs;  // the last is on top and gets the keys
};

extern TerminalUi terminal;

inline bool on_ui_thread() { return std::this_thread::get_id() == terminal.ui_thread; }

// Wakes the UI thread's loop; safe from any thread and from a signal handler.
void terminal_wake();

// One round of the loop: game-thread requests, closed dialogs, painting, then
// a wait for a key, a wake-up or a signal, and the keys that came.
void terminal_pump();

// Draws the whole screen: console, picture, dialogs, then the cursor.
void terminal_paint();

// Prints `length` characters at a cell with curses attributes, clipped to the
// screen and to columns before `end_col`; returns the column after the last one.
int32_t terminal_put_text(int32_t row, int32_t col, const wchar_t* text, int32_t length, uint32_t attributes,
                          int32_t end_col);

// Fills cells with blanks of the given attributes, clipped to the screen.
void terminal_fill(int32_t row, int32_t col, int32_t rows, int32_t cols, uint32_t attributes);

// The picture overlay (terminal_overlay.cpp).
void terminal_overlay_draw();         // into the curses screen, before refresh
void terminal_overlay_true_colour();  // straight to the terminal, after refresh
void terminal_overlay_toggle();
void terminal_overlay_step(int32_t dx, int32_t dy);
void terminal_overlay_mouse(int32_t col, int32_t row, unsigned long buttons);  // a report not of the wheel
void terminal_overlay_redraw();        // the screen is drawn afresh: the true-colour pass too

// The picture pane (terminal_pane.cpp). The console's area is the screen
// below the pane's rows, which are 0 with no picture, with a floating one,
// and when the screen is too small for both.
int32_t terminal_pane_rows();
// Before a paint: when the pane's rows are no longer those the console was
// laid out for, it is laid out again below them.
void terminal_pane_follow();
// The picture floats over the text instead of taking its pane (PicturePane 0);
// the menu's command turns it over.
bool terminal_picture_floats();
void terminal_pane_toggle_floating();
// The terminal's own commands (the transcript, the picture's place); the
// others go through the shared command table.
void terminal_command(uint16_t command);

// Requests of the game thread (terminal_handover.cpp).
void terminal_handover_show_picture(uint8_t mode);
void terminal_handover_message_box(const wchar_t* text, const wchar_t* caption);
void terminal_handover_ask_name(bool saving, wchar_t* name, int32_t capacity);
void terminal_handover_serve();
void terminal_handover_stop();


// Before a game is handed over: when the player left it in progress, asks
// whether to go on from there (unless --no-resume) and tells the game thread.
// False when the player leaves instead, and the game is not to be started.
bool terminal_offer_resume(const std::wstring& game_path);

// Asks for a file and saves the story so far in it (terminal_transcript.cpp).
void terminal_save_transcript();

// The user's home folder: $HOME, else the account's (terminal_settings.cpp); null with neither.
const char* terminal_home_folder();
