#pragma once
// What the shell's portable logic asks of a front-end. Each front-end (terminal,
// Windows, browser) links its own implementation of these free functions; the
// tests link a fake. Positions and sizes are pixels; a front-end without pixels
// (the terminal) counts a character cell as a fixed number of them.
//
// Unless a line says otherwise, a function is called on the UI thread only.
#include <cstdint>

// Sizes of the main window's text area, as the console lays itself out.
struct ConsoleMetrics {
    int32_t text_top;            // client y where the status row starts (below any menu bar)
    int32_t text_width;          // width of the client area
    int32_t text_height;         // height of the client area below text_top
    int32_t line_height;         // height of one row of the font
    int32_t average_char_width;  // the font's average character width, to size line buffers
};

// Fills `metrics` for the main window as it is now; false when the font's
// sizes cannot be read, and `metrics` is then left alone.
bool platform_console_metrics(ConsoleMetrics* metrics);

// Width in pixels of `length` characters of `text` in the console font.
// Called on the game thread (every character printed) and on the UI thread
// (painting); it must be safe from both at once.
int32_t platform_text_width(const wchar_t* text, int32_t length);

// Asks for the whole main window to be painted again soon, with or without its
// background erased first. Called from either thread; it never blocks.
void platform_request_repaint(bool erase_background);

// Colours of a run of console text: the status row's white on black, the
// text rows' black on white, or the player's own commands on the text rows,
// which must look different (bold or a colour) at the same width.
enum ConsoleStyle : uint8_t { CONSOLE_STYLE_STATUS, CONSOLE_STYLE_TEXT, CONSOLE_STYLE_TYPED };

struct ShellRect {
    int32_t left, top, right, bottom;
};

// Draws `length` characters at (x, y) inside a paint. With `fill`, that
// rectangle is first filled with the style's background; without it, only the
// characters' own cells take the background.
void platform_draw_text(int32_t x, int32_t y, const wchar_t* text, int32_t length, ConsoleStyle style,
                        const ShellRect* fill);

// The text caret of the main window: created on focus, shown and moved by painting.
void platform_caret_create(int32_t width, int32_t height);
void platform_caret_destroy();
void platform_caret_show();
void platform_caret_hide();
void platform_caret_move(int32_t x, int32_t y);

// Shows `text` with an OK button, owned by the main window, and returns when
// the player has closed it. A null caption means the platform's default one.
// Called from either thread (save failures come from the game thread).
void platform_message_box(const wchar_t* text, const wchar_t* caption);

// One entry of a file chooser's list: what the player reads and the pattern it stands for.
struct FileFilter {
    const wchar_t* description;
    const wchar_t* pattern;
};

// Lets the player choose an existing file. On true, `path` holds the chosen
// full path, zero-terminated, in at most `capacity` characters. False means
// cancelled or failed; `path` may then hold anything.
bool platform_choose_file(wchar_t* path, int32_t capacity, const FileFilter* filters, int32_t filter_count);

// Asks the player to name a saved game (for games that pass no name), on the
// game thread, blocking it until the player answers. An empty answer cancels.
// `saving` tells a save from a restore so the question can say which.
void platform_ask_save_name(bool saving, wchar_t* name, int32_t capacity);

// The persistent settings store: named values of a fixed size each.
enum SettingsOpen : uint8_t { SETTINGS_UNAVAILABLE, SETTINGS_OPENED, SETTINGS_CREATED };
// A text value is UTF-16 code units, least significant byte first, padded with
// zeros to its fixed size; a store may keep it without the padding and gives it
// back padded.
enum SettingKind : uint8_t { SETTING_DWORD, SETTING_BINARY, SETTING_TEXT };

// Opens the store for this run, creating it when it does not exist yet, and
// says which happened. It stays open until platform_settings_close.
SettingsOpen platform_settings_open();

// Copies the stored value `name` into `bytes` when it exists with exactly `size`
// bytes and returns true; otherwise returns false and leaves `bytes` alone.
// DWORD values are 4 bytes, least significant first.
bool platform_settings_read(const char* name, uint8_t* bytes, uint32_t size);

// Stores `size` bytes under `name`. Failures are silent.
void platform_settings_write(const char* name, SettingKind kind, const uint8_t* bytes, uint32_t size);

// Closes the store (after the writes at shutdown).
void platform_settings_close();

// The picture window: created at a position with the picture's size as its
// outer width and its client height, moved while dragged, destroyed when
// replaced. Only one exists at a time. Creation and destruction run with the
// picture lock held, so they must not paint the picture before returning
// (painting takes that lock through shell_picture_paint).
void platform_picture_window_create(int32_t left, int32_t top, int32_t width, int32_t height);
void platform_picture_window_move(int32_t left, int32_t top);
void platform_picture_window_destroy();

// The picture window's outer left and top edges, in the coordinates that
// platform_picture_window_create takes.
void platform_picture_window_position(int32_t* left, int32_t* top);

// Hands a show (mode non-zero) or removal (mode 0) of the picture to the UI
// thread, which runs shell_show_picture_window(mode), and returns once that has
// run. Called on the game thread. Once shell_stop_game_thread has begun it must
// not wait for a UI thread that is itself waiting for the game thread to end.
void platform_send_show_picture(uint8_t mode, uint32_t picture);

// Options > Set Font: lets the player choose the console's face and size,
// starting from `face` (empty: the front-end's own) and `points` (0: its own).
// True when a font was chosen: `face` (at most `face_capacity` characters,
// terminator included) and `points` hold it, and measuring and drawing use it
// from now on; the caller then lays the console out again. A front-end whose
// font is not its own to choose tells the player so and returns false.
bool platform_choose_font(wchar_t* face, int32_t face_capacity, int32_t* points);

// Shows the player the help: the help file's name and the anchor of its contents.
// A failure to show it is ignored.
void platform_show_help(const wchar_t* file, const wchar_t* anchor);

// Shows the modal About box and returns when the player has closed it.
void platform_show_about(const wchar_t* caption, const wchar_t* text);

// Builds the main window's menu (File: Open, About, Exit; Options: Set Font)
// and its keyboard shortcuts, at window creation.
void platform_create_menu();

// Asks the main window to close; its destruction ends the message loop.
void platform_close_main_window();

// Ends the message loop with `code` once the current message has been handled.
void platform_quit(int32_t code);

// The platform's own handling of a main window message that message_table
// does not hold. Only the Windows front-end hands the shell messages; for the
// others this is never called.
intptr_t platform_default_message(uint32_t message, uintptr_t wparam, intptr_t lparam);
