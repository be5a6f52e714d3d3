#pragma once
// The terminal player's dialogs, drawn over the console: message boxes, the
// one-line prompts (a file to open, a saved game's name), the help and the
// menu. The last dialog opened gets the keys. A blocking dialog runs the loop
// until it closes; a non-blocking one calls its on_close when it has.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum DialogKind : uint8_t { DIALOG_MESSAGE, DIALOG_PROMPT, DIALOG_HELP, DIALOG_MENU };

struct Dialog {
    DialogKind kind = DIALOG_MESSAGE;
    std::wstring caption;
    std::wstring text;  // the message, the help, or the prompt's question
    // A question: its answers as buttons (a message with none has OK), and the one picked.
    std::vector<std::wstring> buttons;
    int32_t chosen = 0;

    // Prompts.
    std::wstring field;
    int32_t cursor = 0;
    bool selected = false;         // the field holds a name offered, shown selected: typing replaces it
    bool choose_file = false;      // the field names an existing file
    int32_t capacity = 0;          // characters the answer may have, terminator included
    std::wstring pattern;          // files the completion prefers
    std::wstring filters;          // the chooser's list of filters, shown under the field
    std::wstring note;             // a word on what went wrong, or the completion's choices
    std::vector<std::wstring> saves;  // a save's name: the saves there are, for Tab and Up, Down
    int32_t picked = -1;           // the save Up and Down last put in the field
    bool saving = false;           // an existing save is replaced only when Enter is pressed twice
    std::wstring replace_asked;    // the existing save the player was asked about
    // Help.
    int32_t scroll = 0;
    // Menu.
    int32_t popup = 0;
    int32_t item = 0;
    uint16_t command = 0;  // the command chosen

    bool done = false;
    bool accepted = false;
    std::function<void(Dialog&)> on_close;

    // Where it was drawn last, for the picture's true-colour pass to leave alone.
    int32_t top = 0, left = 0, rows = 0, cols = 0;
};

std::shared_ptr<Dialog> terminal_message_dialog(const std::wstring& caption, const std::wstring& text);
// A question answered by one of `buttons` (Left, Right, Tab or its first letter; Enter picks).
std::shared_ptr<Dialog> terminal_question_dialog(const std::wstring& caption, const std::wstring& text,
                                                 std::vector<std::wstring> buttons);
std::shared_ptr<Dialog> terminal_prompt_dialog(const std::wstring& caption, const std::wstring& question,
                                               const std::wstring& initial);
// The prompt for the name of a save (or of the save to restore), with the saves
// there are; a save's box offers a name, selected.
std::shared_ptr<Dialog> terminal_save_name_dialog(bool saving);
std::shared_ptr<Dialog> terminal_help_dialog();
std::shared_ptr<Dialog> terminal_menu_dialog();

// Opens a dialog without waiting for it.
void terminal_dialog_open(const std::shared_ptr<Dialog>& dialog);

// Opens a dialog and runs the loop until it closes; true when it was accepted.
bool terminal_dialog_run(const std::shared_ptr<Dialog>& dialog);

// A key for the top dialog.
void terminal_dialog_key(Dialog& dialog, bool function_key, uint32_t value);

// Closes every dialog as cancelled (leaving, or a signal).
void terminal_dialogs_cancel_all();

// Takes closed dialogs off the stack and calls their on_close.
void terminal_dialogs_collect();

void terminal_dialogs_draw();

// A bordered box with the dialog's caption in its top edge, the inside
// cleared; remembered as where the dialog lies.
void terminal_draw_box(Dialog& dialog, int32_t top, int32_t left, int32_t rows, int32_t cols);

// Where the top dialog wants the cursor; false when none does.
bool terminal_dialog_cursor(int32_t* row, int32_t* col);

// The kinds' own drawing, keys and cursor (terminal_prompt.cpp, terminal_help.cpp, terminal_menu.cpp).
void terminal_prompt_draw(Dialog& dialog);
void terminal_prompt_key(Dialog& dialog, bool function_key, uint32_t value);
bool terminal_prompt_cursor(const Dialog& dialog, int32_t* row, int32_t* col);
void terminal_help_draw(Dialog& dialog);
void terminal_help_key(Dialog& dialog, bool function_key, uint32_t value);
void terminal_menu_draw(Dialog& dialog);
void terminal_menu_key(Dialog& dialog, bool function_key, uint32_t value);
bool terminal_menu_cursor(const Dialog& dialog, int32_t* row, int32_t* col);

// Drawing helpers shared by the dialogs.
struct BoxCharacters {
    wchar_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
// Box-drawing characters, or their ASCII stand-ins for braille displays.
const BoxCharacters& terminal_box_characters();
int32_t terminal_text_cells(const std::wstring& text);
void terminal_put(int32_t row, int32_t col, const std::wstring& text, uint32_t attributes, int32_t end_col);
void terminal_put_char(int32_t row, int32_t col, wchar_t character, uint32_t attributes);
// Breaks text into lines of at most `width` cells: at its newlines, then at spaces.
std::vector<std::wstring> terminal_wrap(const std::wstring& text, int32_t width);

// The menu's items, as the main window's menu has them ("&" marks the key
// letter, a tab the shortcut); a null text is a separator.
struct MenuItem {
    const wchar_t* text;
    uint16_t command;
};
struct MenuPopup {
    const wchar_t* title;
    MenuItem items[6];
    int32_t count;
};
extern const MenuPopup TERMINAL_MENU[2];
