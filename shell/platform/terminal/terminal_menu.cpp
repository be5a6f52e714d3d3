// The menu, opened with F10 over the top row: the main window's menu,
// with its key letters and shortcuts.
#include <algorithm>
#include <cwctype>

#include "shell/commands.h"
#include "shell/events.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_ui.h"

// In a text, "&" marks the next character as the key letter and a tab starts the shortcut; a null
// text is a separator. Each count must match its list. The first item of a popup must be a real
// one, because opening a popup selects item 0 and Enter takes its command unchecked. The number of
// popups is also written into the drawing and key code below.
const MenuPopup TERMINAL_MENU[2] = {
    {L"&File",
     {{L"&Open...\tCtrl-O", CMD_OPEN},
      {L"Save &transcript...\tCtrl-T", CMD_SAVE_TRANSCRIPT},
      {nullptr, 0},
      {L"&About...", CMD_ABOUT},
      {nullptr, 0},
      {L"E&xit\tCtrl-X", CMD_EXIT}},
     6},
    {L"Options",
     {{L"Set &Font...", CMD_SET_FONT},
      {L"&Animate pictures (on/off)", CMD_ANIMATION},
      {L"&Picture window: in a pane / floating", CMD_PICTURE_PANE}},
     3},
};

namespace {

constexpr uint32_t KEY_ESCAPE = 27;
constexpr uint32_t CTRL_O = 15;

// The text of a menu item: its label without the "&", the key letter, and the shortcut after the tab.
struct ItemText {
    std::wstring label;
    // An index into label, not into the marked text; -1 when there is no key letter.
    int32_t key_index = -1;
    std::wstring shortcut;
};

// Splits a text in one pass: "Save &transcript...\tCtrl-T" gives the label "Save transcript...",
// key_index 5 and the shortcut "Ctrl-T".
ItemText item_text(const wchar_t* text) {
    ItemText out;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\t') {
            out.shortcut = p + 1;
            break;
        }
        if (*p == L'&' && p[1] != 0) {
            // The label's length so far is the place where the next character will land.
            out.key_index = static_cast<int32_t>(out.label.size());
            continue;
        }
        out.label += *p;
    }
    return out;
}

// In lower case, to be compared with a typed key lowered the same way; 0 when the text marks no
// letter.
wchar_t item_key(const wchar_t* text) {
    ItemText t = item_text(text);
    return t.key_index >= 0 ? static_cast<wchar_t>(std::towlower(t.label[static_cast<size_t>(t.key_index)])) : 0;
}

// Gives the column of the blank before a title. Each title takes its own cells and a blank on
// either side, so File is at 1 and Options at 1 + 4 + 2 = 7.
int32_t popup_left(int32_t popup) {
    int32_t col = 1;
    for (int32_t p = 0; p < popup; ++p) col += terminal_text_cells(item_text(TERMINAL_MENU[p].title).label) + 2;
    return col;
}

}  // namespace

void terminal_menu_draw(Dialog& d) {
    // The bar over the status row, then the open popup under its title.
    terminal_fill(0, 0, 1, COLS, A_NORMAL);
    for (int32_t p = 0; p < 2; ++p) {
        ItemText title = item_text(TERMINAL_MENU[p].title);
        const attr_t attributes = p == d.popup ? A_REVERSE : A_NORMAL;
        const int32_t col = popup_left(p);
        terminal_put(0, col, L" " + title.label + L" ", attributes, COLS);
        // The key letter is written a second time, underlined, over the title already there; the
        // extra 1 skips the leading blank.
        if (title.key_index >= 0)
            terminal_put(0, col + 1 + title.key_index, title.label.substr(static_cast<size_t>(title.key_index), 1),
                attributes | A_UNDERLINE, COLS);
    }
    const MenuPopup& popup = TERMINAL_MENU[d.popup];
    int32_t label_width = 0, shortcut_width = 0;
    for (int32_t k = 0; k < popup.count; ++k) {
        if (!popup.items[k].text) continue;
        ItemText t = item_text(popup.items[k].text);
        label_width = std::max(label_width, terminal_text_cells(t.label));
        shortcut_width = std::max(shortcut_width, terminal_text_cells(t.shortcut));
    }
    // Three cells part the labels from the shortcuts, and a popup without shortcuts has no gap.
    // For File that is 18 + 6 + 3 = 27, so the box is 31 wide and 8 high.
    const int32_t inner = label_width + (shortcut_width > 0 ? shortcut_width + 3 : 0);
    const int32_t cols = inner + 4, rows = popup.count + 2;
    // Starting one column before the title's blank puts the labels, two cells into the box, right
    // under the title's first letter. A box that would pass the right edge is moved left, but not
    // beyond column 0.
    const int32_t left = std::max(0, std::min(popup_left(d.popup) - 1, COLS - cols));
    d.caption.clear();
    terminal_draw_box(d, 1, left, rows, cols);
    // The bar belongs to the dialog as well: the true-colour pass stays off it.
    d.top = 0;
    // One more than the box for the bar above it. under_dialog reads this rectangle, so it is set
    // after the box is drawn and takes in the full width of the screen.
    d.rows = rows + 1;
    d.left = 0;
    d.cols = std::max(COLS, left + cols);
    const BoxCharacters& b = terminal_box_characters();
    for (int32_t k = 0; k < popup.count; ++k) {
        // Row 0 is the bar and row 1 the box's top border.
        const int32_t row = 2 + k;
        if (!popup.items[k].text) {
            for (int32_t c = left + 1; c < left + cols - 1; ++c) terminal_put_char(row, c, b.horizontal, A_NORMAL);
            continue;
        }
        ItemText t = item_text(popup.items[k].text);
        const attr_t attributes = k == d.item ? A_REVERSE : A_NORMAL;
        // Filled first, so that the highlight spans the whole row and not just the letters.
        terminal_fill(row, left + 1, 1, cols - 2, attributes);
        terminal_put(row, left + 2, t.label, attributes, left + cols - 1);
        if (t.key_index >= 0)
            terminal_put(row, left + 2 + t.key_index, t.label.substr(static_cast<size_t>(t.key_index), 1), attributes | A_UNDERLINE,
                left + cols - 1);
        // Aligned to the right, with one blank before the border.
        if (!t.shortcut.empty()) terminal_put(row, left + cols - 2 - terminal_text_cells(t.shortcut), t.shortcut, attributes, left + cols - 1);
    }
}

namespace {

// Steps over separators and wraps at both ends. Adding the count keeps the remainder from going
// negative: up from item 0 of File is (0 - 1 + 6) % 6 = 5, and down from item 1 passes the
// separator at 2 and stops at 3. The limit on tries ends the loop even if no item has a text.
void menu_move(Dialog& d, int32_t step) {
    const MenuPopup& popup = TERMINAL_MENU[d.popup];
    for (int32_t tries = 0; tries < popup.count; ++tries) {
        d.item = (d.item + step + popup.count) % popup.count;
        if (popup.items[d.item].text) return;
    }
}

// Only records the choice and asks for the menu to close; the command runs from the on_close
// handler set in terminal_menu_dialog.
void menu_choose(Dialog& d, uint16_t command) {
    d.command = command;
    d.accepted = true;
    d.done = true;
}

}  // namespace

void terminal_menu_key(Dialog& d, bool function_key, uint32_t value) {
    if (function_key) {
        switch (value) {
            case KEY_LEFT:
            case KEY_RIGHT:
                // With two popups, Left and Right both come to the other one.
                d.popup = 1 - d.popup;
                d.item = 0;
                break;
            case KEY_UP: menu_move(d, -1); break;
            case KEY_DOWN: menu_move(d, 1); break;
            case KEY_ENTER: menu_choose(d, TERMINAL_MENU[d.popup].items[d.item].command); break;
            // Done without accepted: the menu closes and on_close runs nothing. Esc does the same.
            case KEY_F(10): d.done = true; break;
            default: break;
        }
        return;
    }
    if (value == KEY_ESCAPE) {
        d.done = true;
    } else if (value == '\r' || value == '\n') {
        menu_choose(d, TERMINAL_MENU[d.popup].items[d.item].command);
    } else if (value == CTRL_O) {
        menu_choose(d, CMD_OPEN);
    } else {
        const auto key = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(value)));
        const MenuPopup& popup = TERMINAL_MENU[d.popup];
        // The open popup's items come before the titles, so F chooses Set Font while Options is
        // open, but goes to the File title while File is.
        for (int32_t k = 0; k < popup.count; ++k) {
            if (popup.items[k].text && item_key(popup.items[k].text) == key) {
                menu_choose(d, popup.items[k].command);
                return;
            }
        }
        for (int32_t p = 0; p < 2; ++p) {
            if (item_key(TERMINAL_MENU[p].title) == key) {
                d.popup = p;
                d.item = 0;
            }
        }
    }
}

// Saving the transcript and switching the picture window are done by the terminal player itself;
// other commands go to the shell.
void terminal_command(uint16_t command) {
    if (command == CMD_SAVE_TRANSCRIPT)
        terminal_save_transcript();
    else if (command == CMD_PICTURE_PANE)
        terminal_pane_toggle_floating();
    else
        shell_command(command);
}

std::shared_ptr<Dialog> terminal_menu_dialog() {
    auto d = std::make_shared<Dialog>();
    d->kind = DIALOG_MENU;
    d->on_close = [](Dialog& menu) {
        // A command of 0 is what separators carry, so it runs nothing.
        if (menu.accepted && menu.command != 0) terminal_command(menu.command);
    };
    return d;
}

// Puts the cursor on the highlighted row, counted as in terminal_menu_draw, so that screen readers
// follow the choice.
bool terminal_menu_cursor(const Dialog& d, int32_t* row, int32_t* col) {
    *row = 2 + d.item;
    *col = std::max(0, std::min(popup_left(d.popup) - 1, COLS - 1)) + 2;
    return true;
}
