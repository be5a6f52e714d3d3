/*
 * Keeps the open dialogs on the stack terminal.dialogs, draws them from the bottom up and hands
 * keys and cursor requests to the code for each kind; message boxes are handled here in full. A
 * key only marks a dialog done or accepted. Taking it off the stack is left to terminal_dialog_run
 * for a dialog that is waited for, or to terminal_dialogs_collect, which then calls on_close.
 * Drawing records where a box lies, and the cursor is worked out from that, so a dialog must be
 * drawn before its cursor is asked for.
 */
#include "shell/platform/terminal/terminal_dialogs.h"

#include <algorithm>
#include <cwctype>

#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_glyphs.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

constexpr uint32_t KEY_ESCAPE = 27;

constexpr BoxCharacters BOX_UNICODE{0x250C, 0x2510, 0x2514, 0x2518, 0x2500, 0x2502};
constexpr BoxCharacters BOX_ASCII{L'+', L'+', L'+', L'+', L'-', L'|'};

}  // namespace

const BoxCharacters& terminal_box_characters() { return terminal.options.ascii ? BOX_ASCII : BOX_UNICODE; }

// Cells are not characters: with --ascii one accented letter may be spelt with two, as AE, so
// layout must measure with this and not with size().
int32_t terminal_text_cells(const std::wstring& text) {
    return terminal_cells(text.c_str(), static_cast<int32_t>(text.size()), terminal.options.ascii);
}

void terminal_put(int32_t row, int32_t col, const std::wstring& text, uint32_t attributes, int32_t end_col) {
    terminal_put_text(row, col, text.c_str(), static_cast<int32_t>(text.size()), attributes, end_col);
}

void terminal_put_char(int32_t row, int32_t col, wchar_t c, uint32_t attributes) {
    terminal_put_text(row, col, &c, 1, attributes, COLS);
}

// The rectangle is stored first, for the cursor code to read later. The edges leave out the
// corners, and the caption comes last because it overwrites part of the top edge.
void terminal_draw_box(Dialog& d, int32_t top, int32_t left, int32_t rows, int32_t cols) {
    d.top = top;
    d.left = left;
    d.rows = rows;
    d.cols = cols;
    const BoxCharacters& b = terminal_box_characters();
    terminal_fill(top, left, rows, cols, A_NORMAL);
    for (int32_t c = left + 1; c < left + cols - 1; ++c) {
        terminal_put_char(top, c, b.horizontal, A_NORMAL);
        terminal_put_char(top + rows - 1, c, b.horizontal, A_NORMAL);
    }
    for (int32_t r = top + 1; r < top + rows - 1; ++r) {
        terminal_put_char(r, left, b.vertical, A_NORMAL);
        terminal_put_char(r, left + cols - 1, b.vertical, A_NORMAL);
    }
    terminal_put_char(top, left, b.top_left, A_NORMAL);
    terminal_put_char(top, left + cols - 1, b.top_right, A_NORMAL);
    terminal_put_char(top + rows - 1, left, b.bottom_left, A_NORMAL);
    terminal_put_char(top + rows - 1, left + cols - 1, b.bottom_right, A_NORMAL);
    if (!d.caption.empty()) terminal_put(top, left + 2, L" " + d.caption + L" ", A_BOLD, left + cols - 2);
}

// There is at least one line, even for empty text, and a newline at the end gives an empty last
// line. A width below 1 counts as 1.
std::vector<std::wstring> terminal_wrap(const std::wstring& text, int32_t width) {
    std::vector<std::wstring> lines;
    width = std::max(width, 1);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        std::wstring paragraph = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        do {
            if (terminal_text_cells(paragraph) <= width) {
                lines.push_back(paragraph);
                break;
            }
            // Counts the leading characters that fit. The search for a space includes the
            // character just after them: "hello world" at width 5 gives cut 5, finds the space at
            // 5 and yields "hello" and "world".
            size_t cut = 0;
            while (cut < paragraph.size() && terminal_text_cells(paragraph.substr(0, cut + 1)) <= width) ++cut;
            size_t space = paragraph.rfind(L' ', cut);
            // Without a usable space the word itself is cut. At least one character is taken even
            // when a two-cell one does not fit, or the loop would never end.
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

namespace {

// The buttons side by side, two cells apart.
int32_t buttons_cells(const Dialog& d) {
    // Each button takes its text, four cells for the brackets and their spaces, and a gap of two;
    // the last gap is taken off again. "Yes" and "No" give 9 + 8 - 2 = 15. Callers make sure there
    // is a button, as none would give -2.
    int32_t cells = 0;
    for (const auto& button : d.buttons) cells += terminal_text_cells(button) + 4 + 2;
    return cells - 2;
}

// The layout is worked out afresh from COLS and LINES at each drawing, so the box follows a change
// of size. On 80 by 24 cells, a one-line question captioned "Ombrice" with the buttons Yes and No
// has inner 15, so it is 19 wide and 5 high, at column 30 and row 9.
void draw_message(Dialog& d) {
    const int32_t widest = std::max(COLS - 6, 8);
    std::vector<std::wstring> lines = terminal_wrap(d.text, widest);
    int32_t inner = std::max(terminal_text_cells(d.caption) + 2, 6);
    for (const auto& line : lines) inner = std::max(inner, terminal_text_cells(line));
    if (!d.buttons.empty()) inner = std::max(inner, buttons_cells(d));
    inner = std::min(inner, widest);
    // The four extra rows are the two edges, a blank row and the buttons. Text that does not fit
    // the screen's height is left out from its end, so the buttons keep their row.
    const int32_t rows = std::min(static_cast<int32_t>(lines.size()) + 4, std::max(LINES, 5));
    const int32_t cols = inner + 4;
    const int32_t top = std::max((LINES - rows) / 2, 0), left = std::max((COLS - cols) / 2, 0);
    terminal_draw_box(d, top, left, rows, cols);
    for (int32_t k = 0; k < rows - 4; ++k) terminal_put(top + 1 + k, left + 2, lines[static_cast<size_t>(k)], A_NORMAL, left + cols - 2);
    if (d.buttons.empty()) {
        terminal_put(top + rows - 2, left + (cols - 6) / 2, L"[ OK ]", A_REVERSE, left + cols - 1);
        return;
    }
    int32_t col = left + std::max((cols - buttons_cells(d)) / 2, 1);
    for (size_t k = 0; k < d.buttons.size(); ++k) {
        const std::wstring button = L"[ " + d.buttons[k] + L" ]";
        terminal_put(top + rows - 2, col, button, static_cast<int32_t>(k) == d.chosen ? A_REVERSE : A_NORMAL,
                     left + cols - 1);
        col += terminal_text_cells(button) + 2;
    }
}

// The column of the picked button's first letter, for the cursor.
int32_t chosen_button_col(const Dialog& d) {
    // The start and the step of 6 must match draw_message, or the cursor leaves the button. In a
    // box 19 wide at column 30, Yes starts at 32 and No at 41, so the N is at 43.
    int32_t col = d.left + std::max((d.cols - buttons_cells(d)) / 2, 1);
    for (int32_t k = 0; k < d.chosen; ++k) col += terminal_text_cells(d.buttons[static_cast<size_t>(k)]) + 6;
    return col + 2;
}

void message_key(Dialog& d, bool function_key, uint32_t value) {
    const int32_t count = static_cast<int32_t>(d.buttons.size());
    // Adding count before taking the remainder lets Left go from the first button to the last
    // without a negative index.
    if (count > 0) {
        if ((function_key && value == KEY_RIGHT) || (!function_key && value == '\t'))
            d.chosen = (d.chosen + 1) % count;
        else if (function_key && (value == KEY_LEFT || value == KEY_BTAB))
            d.chosen = (d.chosen + count - 1) % count;
        // A first letter, in either case, picks and closes at once. If several buttons share it,
        // the last one wins, as the loop runs on.
        for (int32_t k = 0; k < count && !function_key; ++k) {
            if (std::towlower(d.buttons[static_cast<size_t>(k)][0]) == std::towlower(static_cast<wint_t>(value))) {
                d.chosen = k;
                d.done = d.accepted = true;
            }
        }
        // Escape answers nothing: the caller takes it as it takes a closed window.
        if (!function_key && value == KEY_ESCAPE) {
            // Returns before the test below, where Escape counts as OK for a message without
            // buttons.
            d.done = true;
            return;
        }
    }
    if ((!function_key && (value == '\r' || value == '\n' || value == ' ' || value == KEY_ESCAPE)) ||
        (function_key && value == KEY_ENTER)) {
        d.done = true;
        d.accepted = true;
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

std::shared_ptr<Dialog> terminal_question_dialog(const std::wstring& caption, const std::wstring& text,
                                                 std::vector<std::wstring> buttons) {
    auto d = terminal_message_dialog(caption, text);
    d->buttons = std::move(buttons);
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

void terminal_dialog_open(const std::shared_ptr<Dialog>& dialog) {
    terminal.dialogs.push_back(dialog);
    terminal.repaint_pending.store(1);
}

// The caller is held here while the loop goes on running inside it. When the player is already
// leaving, false is returned without opening anything. This function does not call on_close
// itself.
bool terminal_dialog_run(const std::shared_ptr<Dialog>& dialog) {
    // Leaving: no more questions.
    if (terminal.quit || terminal.exit_requested) return false;
    terminal_dialog_open(dialog);
    ++terminal.nesting;
    while (!dialog->done && !terminal.quit) terminal_pump();
    --terminal.nesting;
    dialog->done = true;
    auto& stack = terminal.dialogs;
    // Removed by identity, not from the top: another dialog may have been opened above it, and
    // nothing happens if it has already gone.
    stack.erase(std::remove(stack.begin(), stack.end(), dialog), stack.end());
    terminal.repaint_pending.store(1);
    return dialog->accepted;
}

void terminal_dialog_key(Dialog& dialog, bool function_key, uint32_t value) {
    switch (dialog.kind) {
        case DIALOG_MESSAGE: message_key(dialog, function_key, value); break;
        case DIALOG_PROMPT: terminal_prompt_key(dialog, function_key, value); break;
        case DIALOG_HELP: terminal_help_key(dialog, function_key, value); break;
        case DIALOG_MENU: terminal_menu_key(dialog, function_key, value); break;
    }
    terminal.repaint_pending.store(1);
}

// Only marks them: a terminal_dialog_run in progress then ends with false, and
// terminal_dialogs_collect still calls each on_close, which lets a waiting game thread get its
// empty answer.
void terminal_dialogs_cancel_all() {
    for (auto& d : terminal.dialogs) {
        d->done = true;
        d->accepted = false;
    }
    terminal.repaint_pending.store(1);
}

void terminal_dialogs_collect() {
    // The search starts again after each removal because on_close may open a dialog and so change
    // the stack. The local pointer keeps the dialog alive during the call, and moving on_close out
    // keeps it from being called twice.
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
    // Bottom first, so that a later dialog covers those it was opened over.
    for (auto& d : terminal.dialogs) {
        switch (d->kind) {
            case DIALOG_MESSAGE: draw_message(*d); break;
            case DIALOG_PROMPT: terminal_prompt_draw(*d); break;
            case DIALOG_HELP: terminal_help_draw(*d); break;
            case DIALOG_MENU: terminal_menu_draw(*d); break;
        }
    }
}

bool terminal_dialog_cursor(int32_t* row, int32_t* col) {
    if (terminal.dialogs.empty()) return false;
    const Dialog& d = *terminal.dialogs.back();
    switch (d.kind) {
        case DIALOG_MESSAGE:
            *row = d.top + d.rows - 2;
            *col = d.buttons.empty() ? d.left + (d.cols - 6) / 2 + 2 : chosen_button_col(d);
            return true;
        case DIALOG_PROMPT: return terminal_prompt_cursor(d, row, col);
        case DIALOG_HELP:
            *row = d.top + 1;
            *col = d.left + 2;
            return true;
        case DIALOG_MENU: return terminal_menu_cursor(d, row, col);
    }
    return false;
}

