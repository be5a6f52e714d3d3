#pragma once
// State the Windows front-end's files share. Everything here belongs to the
// UI thread, except where a line says the game thread reads it too.
#include <windows.h>

#include <atomic>
#include <cstdint>

#include "shell/platform.h"

struct Win32App {
    HINSTANCE instance = nullptr;
    HWND main_window = nullptr;  // recorded at its first message; read by the game thread
    DWORD ui_thread = 0;
    HDC paint_dc = nullptr;      // the main window's paint in progress, or none
    HFONT console_font = nullptr;
    // Set once the message loop has ended: the game thread then waits for no window.
    std::atomic<bool> stopping{false};
    HANDLE stop_event = nullptr;     // manual reset, set with `stopping`
    HANDLE picture_shown = nullptr;  // auto reset: the UI thread has handled a picture request
    std::atomic<DWORD> game_thread{0};  // the thread that last showed a window of its own
};

extern Win32App win32_app;

inline constexpr wchar_t MAIN_CLASS[] = L"Ombrice";
inline constexpr wchar_t MAIN_TITLE[] = L"Ombrice1.0";
inline constexpr wchar_t PICTURE_CLASS[] = L"OmbGFX";
inline constexpr wchar_t PICTURE_TITLE[] = L"OmbrelGraphics";

// Registers a window class of the program's instance with the arrow cursor:
// class style 0, no extra bytes, no icon and no menu, as every window here has.
bool win32_register_class(const wchar_t* name, WNDPROC procedure, HBRUSH background);

// The desktop's message font, made once: the diagnostics window's, and the
// console's until another is chosen.
HFONT win32_message_font();
// The console's font.
HFONT win32_console_font();
// Makes `font` the console's, for measuring and drawing; the old one is deleted.
void win32_console_set_font(HFONT font);
// After the settings are read: the font chosen in an earlier run, and the console laid out in it.
void win32_font_from_settings();

// The measuring context and the font, released after the shell has stopped.
void win32_console_release();

// The icon at the size the system uses for small (16) or large (32) icons.
HICON win32_load_icon(int size);

// Before a game is handed over: when it was left in progress and its
// autosave is sound, asks whether it goes on or starts again.
void win32_offer_resume(const wchar_t* game_path);

// File > Save transcript: asks where, then saves the story so far there.
void win32_save_transcript();

// The picture window's class and procedure.
bool win32_register_picture_class();
// Paints the picture window again, when there is one.
void win32_picture_repaint();
LRESULT CALLBACK pic_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Private messages of the main window (WM_APP on: the shell's own are WM_USER on).
inline constexpr UINT WM_PANE_LAYOUT = WM_APP + 1;   // lay the pane and the console out for the picture
inline constexpr UINT WM_CARET_REMAKE = WM_APP + 2;  // the caret again, for a new font's rows

// The picture's pane (win32_pane.cpp): its class; a picture of this size shown
// in it, or none; painted again (an animation's frame). The text area is the
// client area less the pane: the console lays itself out and draws there.
bool win32_register_pane_class();
void win32_pane_show(int32_t width, int32_t height);
void win32_pane_hide();
void win32_pane_repaint();
ShellRect win32_text_area();
// Paints the shown picture into `target` of `dc`, scaled to it.
void win32_paint_picture(HDC dc, const RECT& target);

// The main window's messages for the pane, the scroll bar and the caret,
// looked at before the shell's handling: true when handled, with `result`.
bool win32_layout_message(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

// The scroll bar (win32_scroll.cpp): set from the console before a paint; a
// WM_VSCROLL request (SB_LINEUP and the others) scrolls the console.
void win32_scroll_bar_update();
void win32_scroll_bar_moved(int request);

// The diagnostics window (Options > Show diagnostics): its class; the setting
// applied once the settings are read; the menu command; the reports that the
// game's threads posted (WM_DIAGNOSTICS), added to the window.
inline constexpr UINT WM_DIAGNOSTICS = WM_USER + 2;
bool win32_register_diagnostics_class();
void win32_diagnostics_start();
void win32_diagnostics_toggle();
void win32_diagnostics_show_pending();

// Remembers that the calling thread, when it is not the UI thread, owns a
// window that must close before the game thread can end.
void win32_note_game_thread_window();

// Asks every window of the game thread (a message box, the save-name
// question) to close, so that the thread can be stopped.
void win32_close_game_thread_windows();
