#include "shell/platform/terminal/terminal_dialogs.h"

#include <algorithm>
#include <cwctype>

#include "shell/dispatch.h"
#include "shell/messages.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_glyphs.h"
#include "shell/platform/terminal/terminal_ui.h"
#include "shell/platform/terminal/terminal_prompt.h"

const MenuPopup TERMINAL_MENU[2] = {
    {L"&File",
     {{L"&Open...\tCtrl-O", CMD_OPEN}, {nullptr, 0}, {L"&About...", CMD_ABOUT}, {nullptr, 0}, {L"E&xit\tCtrl-X", CMD_EXIT}},
     5},
    {L"Options", {{L"Set &Font...", CMD_SET_FONT}}, 1},
};

namespace {

constexpr uint32_t KEY_ESCAPE = 27;
constexpr uint32_t CTRL_O = 15;

// Box-drawing characters, or their ASCII stand-ins for braille displays.
struct BoxCharacters {
    wchar_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr BoxCharacters BOX_UNICODE{0x250C, 0x2510, 0x2514, 0x2518, 0x2500, 0x2502};
constexpr BoxCharacters BOX_ASCII{L'+', L'+', L'+', L'+', L'-', L'|'};

int32_t cells(const std::wstring& text) {
    return terminal_cells(text.c_str(), static_cast<int32_t>(text.size()), terminal.options.ascii);
}

void put(int32_t row, int32_t col, const std::wstring& text, attr_t attributes, int32_t end_col) {
    terminal_put_text(row, col, text.c_str(), static_cast<int32_t>(text.size()), attributes, end_col);
}

void put_char(int32_t row, int32_t col, wchar_t c, attr_t attributes) {
    const wchar_t text[1] = {c};
    terminal_put_text(row, col, text, 1, attributes, COLS);
}

}  // namespace

void terminal_draw_box(Dialog& d, int32_t top, int32_t left, int32_t rows, int32_t cols) {
    d.top = top;
    d.left = left;
    d.rows = rows;
    d.cols = cols;
    const BoxCharacters& b = terminal.options.ascii ? BOX_ASCII : BOX_UNICODE;
    terminal_fill(top, left, rows, cols, A_NORMAL);
    for (int32_t c = left + 1; c < left + cols - 1; ++c) {
        put_char(top, c, b.horizontal, A_NORMAL);
        put_char(top + rows - 1, c, b.horizontal, A_NORMAL);
    }
    for (int32_t r = top + 1; r < top + rows - 1; ++r) {
        put_char(r, left, b.vertical, A_NORMAL);
        put_char(r, left + cols - 1, b.vertical, A_NORMAL);
    }
    put_char(top, left, b.top_left, A_NORMAL);
    put_char(top, left + cols - 1, b.top_right, A_NORMAL);
    put_char(top + rows - 1, left, b.bottom_left, A_NORMAL);
    put_char(top + rows - 1, left + cols - 1, b.bottom_right, A_NORMAL);
    if (!d.caption.empty()) put(top, left + 2, L" " + d.caption + L" ", A_BOLD, left + cols - 2);
}

namespace {

// Breaks text into lines of at most `width` cells: at its newlines, then at spaces.
std::vector<std::wstring> wrap(const std::wstring& text, int32_t width) {
    std::vector<std::wstring> lines;
    width = std::max(width, 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        std::wstring paragraph = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        do {
            if (cells(paragraph) <= width) {
                lines.push_back(paragraph);
                break;
            }
            size_t cut = 0;
            while (cut < paragraph.size() && cells(paragraph.substr(0, cut + 1)) <= width) ++cut;
            size_t space = paragraph.rfind(L' ', cut);
            size_t take = space != std::wstring::npos && space > 0 ? space : std::max<size_t>(cut, 1);
            lines.push_back(paragraph.substr(0, take));
            paragraph.erase(0, take);
            if (!paragraph.empty() && paragraph[0] == L' ') paragraph.erase(0, 1);
        } while (!paragraph.empty());
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

// The text of a menu item: its label without the "&", the key letter, and the shortcut after the tab.
struct ItemText {
    std::wstring label;
    int32_t key_index = -1;
    std::wstring shortcut;
};

ItemText item_text(const wchar_t* text) {
    ItemText out;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\t') {
            out.shortcut = p + 1;
            break;
        }
        if (*p == L'&' && p[1] != 0) {
            out.key_index = static_cast<int32_t>(out.label.size());
            continue;
        }
        out.label += *p;
    }
    return out;
}

wchar_t item_key(const wchar_t* text) {
    ItemText t = item_text(text);
    return t.key_index >= 0 ? static_cast<wchar_t>(std::towlower(t.label[static_cast<size_t>(t.key_index)])) : 0;
}

// ---- Message boxes and the help ------------------------------------------

void draw_message(Dialog& d) {
    const int32_t widest = std::max(COLS - 6, 8);
    std::vector<std::wstring> lines = wrap(d.text, widest);
    int32_t inner = std::max(cells(d.caption) + 2, 6);
    for (const auto& line : lines) inner = std::max(inner, cells(line));
    inner = std::min(inner, widest);
    const int32_t rows = std::min(static_cast<int32_t>(lines.size()) + 4, std::max(LINES, 5));
    const int32_t cols = inner + 4;
    const int32_t top = std::max((LINES - rows) / 2, 0), left = std::max((COLS - cols) / 2, 0);
    terminal_draw_box(d, top, left, rows, cols);
    for (int32_t k = 0; k < rows - 4; ++k) put(top + 1 + k, left + 2, lines[static_cast<size_t>(k)], A_NORMAL, left + cols - 2);
    put(top + rows - 2, left + (cols - 6) / 2, L"[ OK ]", A_REVERSE, left + cols - 1);
}

void message_key(Dialog& d, bool function_key, uint32_t value) {
    if ((!function_key && (value == '\r' || value == '\n' || value == ' ' || value == KEY_ESCAPE)) ||
        (function_key && value == KEY_ENTER)) {
        d.done = true;
        d.accepted = true;
    }
}

std::vector<std::wstring> help_lines() { return wrap(TERMINAL_HELP_TEXT, std::max(COLS - 6, 8)); }

void draw_help(Dialog& d) {
    std::vector<std::wstring> lines = help_lines();
    int32_t inner = 0;
    for (const auto& line : lines) inner = std::max(inner, cells(line));
    inner = std::min(inner, std::max(COLS - 6, 8));
    const int32_t rows = std::min(static_cast<int32_t>(lines.size()) + 2, std::max(LINES, 3));
    const int32_t cols = inner + 4;
    const int32_t visible = rows - 2;
    d.scroll = std::clamp(d.scroll, 0, std::max(0, static_cast<int32_t>(lines.size()) - visible));
    const int32_t top = std::max((LINES - rows) / 2, 0), left = std::max((COLS - cols) / 2, 0);
    terminal_draw_box(d, top, left, rows, cols);
    for (int32_t k = 0; k < visible && d.scroll + k < static_cast<int32_t>(lines.size()); ++k)
        put(top + 1 + k, left + 2, lines[static_cast<size_t>(d.scroll + k)], A_NORMAL, left + cols - 2);
    const std::wstring footer = visible < static_cast<int32_t>(lines.size()) ? L" Up, Down: scroll  Esc: close " : L" Esc: close ";
    put(top + rows - 1, left + std::max(cols - cells(footer) - 2, 1), footer, A_NORMAL, left + cols - 1);
}

void help_key(Dialog& d, bool function_key, uint32_t value) {
    const int32_t page = std::max(LINES - 4, 1);
    if (function_key) {
        switch (value) {
            case KEY_UP: --d.scroll; break;
            case KEY_DOWN: ++d.scroll; break;
            case KEY_PPAGE: d.scroll -= page; break;
            case KEY_NPAGE: d.scroll += page; break;
            case KEY_HOME: d.scroll = 0; break;
            case KEY_END: d.scroll = 1 << 20; break;
            case KEY_F(1):
            case KEY_ENTER: d.done = true; break;
            default: break;
        }
    } else if (value == KEY_ESCAPE || value == '\r' || value == '\n' || value == 'q' || value == 'Q') {
        d.done = true;
    } else if (value == ' ') {
        d.scroll += page;
    }
    d.accepted = d.done;
}

// ---- The menu --------------------------------------------------------------

int32_t popup_left(int32_t popup) {
    int32_t col = 1;
    for (int32_t p = 0; p < popup; ++p) col += cells(item_text(TERMINAL_MENU[p].title).label) + 2;
    return col;
}

void draw_menu(Dialog& d) {
    // The bar over the status row, then the open popup under its title.
    terminal_fill(0, 0, 1, COLS, A_NORMAL);
    for (int32_t p = 0; p < 2; ++p) {
        ItemText title = item_text(TERMINAL_MENU[p].title);
        const attr_t attributes = p == d.popup ? A_REVERSE : A_NORMAL;
        const int32_t col = popup_left(p);
        put(0, col, L" " + title.label + L" ", attributes, COLS);
        if (title.key_index >= 0)
            put(0, col + 1 + title.key_index, title.label.substr(static_cast<size_t>(title.key_index), 1),
                attributes | A_UNDERLINE, COLS);
    }
    const MenuPopup& popup = TERMINAL_MENU[d.popup];
    int32_t label_width = 0, shortcut_width = 0;
    for (int32_t k = 0; k < popup.count; ++k) {
        if (!popup.items[k].text) continue;
        ItemText t = item_text(popup.items[k].text);
        label_width = std::max(label_width, cells(t.label));
        shortcut_width = std::max(shortcut_width, cells(t.shortcut));
    }
    const int32_t inner = label_width + (shortcut_width > 0 ? shortcut_width + 3 : 0);
    const int32_t cols = inner + 4, rows = popup.count + 2;
    const int32_t left = std::max(0, std::min(popup_left(d.popup) - 1, COLS - cols));
    d.caption.clear();
    terminal_draw_box(d, 1, left, rows, cols);
    // The bar belongs to the dialog as well: the true-colour pass stays off it.
    d.top = 0;
    d.rows = rows + 1;
    d.left = 0;
    d.cols = std::max(COLS, left + cols);
    const BoxCharacters& b = terminal.options.ascii ? BOX_ASCII : BOX_UNICODE;
    for (int32_t k = 0; k < popup.count; ++k) {
        const int32_t row = 2 + k;
        if (!popup.items[k].text) {
            for (int32_t c = left + 1; c < left + cols - 1; ++c) put_char(row, c, b.horizontal, A_NORMAL);
            continue;
        }
        ItemText t = item_text(popup.items[k].text);
        const attr_t attributes = k == d.item ? A_REVERSE : A_NORMAL;
        terminal_fill(row, left + 1, 1, cols - 2, attributes);
        put(row, left + 2, t.label, attributes, left + cols - 1);
        if (t.key_index >= 0)
            put(row, left + 2 + t.key_index, t.label.substr(static_cast<size_t>(t.key_index), 1), attributes | A_UNDERLINE,
                left + cols - 1);
        if (!t.shortcut.empty()) put(row, left + cols - 2 - cells(t.shortcut), t.shortcut, attributes, left + cols - 1);
    }
}

void menu_move(Dialog& d, int32_t step) {
    const MenuPopup& popup = TERMINAL_MENU[d.popup];
    for (int32_t tries = 0; tries < popup.count; ++tries) {
        d.item = (d.item + step + popup.count) % popup.count;
        if (popup.items[d.item].text) return;
    }
}

void menu_choose(Dialog& d, uint16_t command) {
    d.command = command;
    d.accepted = true;
    d.done = true;
}

void menu_key(Dialog& d, bool function_key, uint32_t value) {
    if (function_key) {
        switch (value) {
            case KEY_LEFT:
            case KEY_RIGHT:
                d.popup = 1 - d.popup;
                d.item = 0;
                break;
            case KEY_UP: menu_move(d, -1); break;
            case KEY_DOWN: menu_move(d, 1); break;
            case KEY_ENTER: menu_choose(d, TERMINAL_MENU[d.popup].items[d.item].command); break;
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

}  // namespace

std::shared_ptr<Dialog> terminal_message_dialog(const std::wstring& caption, const std::wstring& text) {
    auto d = std::make_shared<Dialog>();
    d->kind = DIALOG_MESSAGE;
    d->caption = caption;
    d->text = text;
    return d;
}

std::shared_ptr<Dialog> terminal_prompt_dialog(const std::wstring& caption, const std::wstring& question,
                                               const std::wstring& initial) {
    auto d = std::make_shared<Dialog>();
    d->kind = DIALOG_PROMPT;
    d->caption = caption;
    d->text = question;
    d->field = initial;
    d->cursor = static_cast<int32_t>(initial.size());
    return d;
}

std::shared_ptr<Dialog> terminal_help_dialog() {
    auto d = std::make_shared<Dialog>();
    d->kind = DIALOG_HELP;
    d->caption = L"Ombrice help";
    return d;
}

std::shared_ptr<Dialog> terminal_menu_dialog() {
    auto d = std::make_shared<Dialog>();
    d->kind = DIALOG_MENU;
    d->on_close = [](Dialog& menu) {
        if (menu.accepted && menu.command != 0) shell_window_proc(MESSAGE_COMMAND, menu.command, 0);
    };
    return d;
}

void terminal_dialog_open(const std::shared_ptr<Dialog>& dialog) {
    terminal.dialogs.push_back(dialog);
    terminal.repaint_pending.store(1);
}

bool terminal_dialog_run(const std::shared_ptr<Dialog>& dialog) {
    // Leaving: no more questions.
    if (terminal.quit || terminal.exit_requested) return false;
    terminal_dialog_open(dialog);
    ++terminal.nesting;
    while (!dialog->done && !terminal.quit) terminal_pump();
    --terminal.nesting;
    dialog->done = true;
    auto& stack = terminal.dialogs;
    stack.erase(std::remove(stack.begin(), stack.end(), dialog), stack.end());
    terminal.repaint_pending.store(1);
    return dialog->accepted;
}

void terminal_dialog_key(Dialog& dialog, bool function_key, uint32_t value) {
    switch (dialog.kind) {
        case DIALOG_MESSAGE: message_key(dialog, function_key, value); break;
        case DIALOG_PROMPT: terminal_prompt_key(dialog, function_key, value); break;
        case DIALOG_HELP: help_key(dialog, function_key, value); break;
        case DIALOG_MENU: menu_key(dialog, function_key, value); break;
    }
    terminal.repaint_pending.store(1);
}

void terminal_dialogs_cancel_all() {
    for (auto& d : terminal.dialogs) {
        d->done = true;
        d->accepted = false;
    }
    terminal.repaint_pending.store(1);
}

void terminal_dialogs_collect() {
    for (;;) {
        auto& stack = terminal.dialogs;
        auto found = std::find_if(stack.begin(), stack.end(), [](const auto& d) { return d->done; });
        if (found == stack.end()) return;
        std::shared_ptr<Dialog> dialog = *found;
        stack.erase(found);
        terminal.repaint_pending.store(1);
        if (dialog->on_close) {
            auto on_close = std::move(dialog->on_close);
            on_close(*dialog);
        }
    }
}

void terminal_dialogs_draw() {
    for (auto& d : terminal.dialogs) {
        switch (d->kind) {
            case DIALOG_MESSAGE: draw_message(*d); break;
            case DIALOG_PROMPT: terminal_prompt_draw(*d); break;
            case DIALOG_HELP: draw_help(*d); break;
            case DIALOG_MENU: draw_menu(*d); break;
        }
    }
}

bool terminal_dialog_cursor(int32_t* row, int32_t* col) {
    if (terminal.dialogs.empty()) return false;
    const Dialog& d = *terminal.dialogs.back();
    switch (d.kind) {
        case DIALOG_MESSAGE:
            *row = d.top + d.rows - 2;
            *col = d.left + (d.cols - 6) / 2 + 2;
            return true;
        case DIALOG_PROMPT: return terminal_prompt_cursor(d, row, col);
        case DIALOG_HELP:
            *row = d.top + 1;
            *col = d.left + 2;
            return true;
        case DIALOG_MENU:
            *row = 2 + d.item;
            *col = std::max(0, std::min(popup_left(d.popup) - 1, COLS - 1)) + 2;
            return true;
    }
    return false;
}

const wchar_t* const TERMINAL_HELP_TEXT =
    L"Ombrice plays text adventures with pictures.\n"
    L"\n"
    L"Type a command and press Enter; the game answers below it. The status line "
    L"at the top shows where you are. When a screenful of text has come, \"[more]\" "
    L"shows on the status line and the game waits: press any key to read on.\n"
    L"\n"
    L"Keys\n"
    L"  Enter         send the typed line\n"
    L"  Backspace     take back the last character\n"
    L"  Up, Down      bring back the last ten lines typed\n"
    L"  #undo         (typed as a command) take back the last turn\n"
    L"  Ctrl+O        open another game\n"
    L"  Ctrl+X        leave at once\n"
    L"  F1            this help\n"
    L"  F10           the menu: File (Open, About, Exit), Options (Set Font)\n"
    L"  F2            hide the picture, or show it again\n"
    L"  Shift+arrows  move the picture; the mouse drags it too\n"
    L"  Ctrl+L        draw the screen afresh\n"
    L"\n"
    L"Where the picture was left is kept for the next time, in "
    L"$XDG_CONFIG_HOME/ombrice/settings (or ~/.config/ombrice/settings), with the "
    L"gamma of its colours (GfxGamma).\n"
    L"\n"
    L"Starting\n"
    L"  ombrice GAME.omb      play in this terminal\n"
    L"  --no-more             never wait after a screenful\n"
    L"  --ascii               plain ASCII for braille displays\n"
    L"  --saves DIR           the folder for saved games\n"
    L"  --plain               play on standard input and output, as when they\n"
    L"                        are not a terminal (see ombrice --plain --help)";
