// The one-line prompts: the file to open (with Tab completion, and only an
// existing file accepted) and the name of a saved game (with the saves there
// are listed, Tab to complete one, Up and Down to pick one, and a question
// before one is replaced). A save's box offers a name as a prefilled field
// does: selected, so that Enter takes it and typing replaces it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_paths.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_ui.h"
#include "shell/saved_games.h"

namespace {

constexpr uint32_t KEY_ESCAPE = 27;
constexpr uint32_t CTRL_U = 21;
constexpr uint32_t TAB = 9;
constexpr int32_t FIELD_LIMIT = 1024;  // characters a prompt takes when its caller sets no capacity
constexpr int32_t NOTE_ROWS = 4;
constexpr size_t SAVES_LISTED = 512;

// The box is four columns wider than this, so 80 columns give the full 72 and a 40-column screen
// gives 34. The lower bound of 10 holds even on screens too narrow for it.
int32_t inner_width() { return std::clamp(COLS - 6, 10, 72); }

// The first character of the field shown, so that the cursor stays in view.
size_t field_start(const Dialog& d, int32_t width) {
    // Characters are dropped from the left until the text before the cursor takes less than
    // `width` cells, which leaves a cell for the cursor itself. With a width of 10 and the cursor
    // after ten narrow characters, the view starts at the second. Measuring in cells keeps this
    // right for wide characters.
    size_t start = 0;
    const size_t cursor = static_cast<size_t>(d.cursor);
    while (start < cursor && terminal_text_cells(d.field.substr(start, cursor - start)) >= width) ++start;
    return start;
}

// Splits the note at its line breaks into at most NOTE_ROWS lines and cuts each one on the right
// to the width in cells.
std::vector<std::wstring> note_lines(const Dialog& d, int32_t width) {
    std::vector<std::wstring> lines;
    if (d.note.empty()) return lines;
    std::wstring line;
    size_t start = 0;
    while (start <= d.note.size() && static_cast<int32_t>(lines.size()) < NOTE_ROWS) {
        size_t end = d.note.find(L'\n', start);
        line = d.note.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        while (terminal_text_cells(line) > width) line.pop_back();
        lines.push_back(line);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

// Null when HOME is not set; the path functions then leave "~" alone.
const char* home() { return std::getenv("HOME"); }

// The completion's choices as a few rows of names.
std::wstring choices_note(const std::vector<std::string>& names, int32_t width) {
    std::wstring note, row;
    int32_t rows = 0;
    for (size_t k = 0; k < names.size(); ++k) {
        std::wstring name = terminal_wide(names[k]);
        // The 2 is the gap between names. A name wider than a whole row still gets a row of its
        // own, which note_lines cuts when drawing.
        if (!row.empty() && terminal_text_cells(row) + 2 + terminal_text_cells(name) > width) {
            // Reached when the fourth row is full and another name is waiting. That row is
            // replaced by the dots, so a long list shows three rows of names and "..." and stays
            // within NOTE_ROWS.
            if (++rows == NOTE_ROWS) {
                note += L"...";
                return note;
            }
            note += row + L"\n";
            row.clear();
        }
        row += (row.empty() ? L"" : L"  ") + name;
    }
    return note + row;
}

// Works on the whole field wherever the cursor is, then puts the cursor at the end. The field is
// replaced even if nothing fits, because "~" may have become "~/".
void complete(Dialog& d) {
    PathCompletion completion = terminal_complete_path(terminal_utf8(d.field), terminal_utf8(d.pattern), home());
    d.field = terminal_wide(completion.text);
    d.cursor = static_cast<int32_t>(d.field.size());
    if (completion.candidates.empty()) {
        d.note = L"Nothing here fits.";
    } else if (completion.candidates.size() == 1) {
        // A single candidate is already in the field in full, so there is nothing to list.
        d.note.clear();
    } else {
        d.note = choices_note(completion.candidates, inner_width());
    }
}

std::wstring saves_note(const std::vector<std::wstring>& names) {
    if (names.empty()) return L"There are no saves yet.";
    std::vector<std::string> utf8;
    for (const std::wstring& name : names) utf8.push_back(terminal_utf8(name));
    return choices_note(utf8, inner_width());
}

// Tab: the saves that start with what is typed, completed as far as they agree.
void complete_save(Dialog& d) {
    std::vector<std::wstring> fitting;
    for (const std::wstring& name : d.saves)
        if (name.compare(0, d.field.size(), d.field) == 0) fitting.push_back(name);
    if (fitting.empty()) {
        d.note = L"No save starts so.";
        return;
    }
    d.field = terminal_common_prefix(fitting);
    d.cursor = static_cast<int32_t>(d.field.size());
    d.note = fitting.size() == 1 ? std::wstring() : saves_note(fitting);
}

// Up and Down: the previous or next save of the list, round.
void pick_save(Dialog& d, int32_t step) {
    const auto count = static_cast<int32_t>(d.saves.size());
    if (count == 0) return;
    d.picked = d.picked < 0 ? (step > 0 ? 0 : count - 1) : (d.picked + step + count) % count;
    d.field = d.saves[static_cast<size_t>(d.picked)];
    d.cursor = static_cast<int32_t>(d.field.size());
}

// Enter on a name: a save that is there already is replaced only when the
// player presses Enter again on the same name.
void accept_name(Dialog& d) {
    const bool exists = std::find(d.saves.begin(), d.saves.end(), d.field) != d.saves.end();
    if (d.saving && exists && d.replace_asked != d.field) {
        d.replace_asked = d.field;
        d.note = L"There is a save called " + d.field + L".\nEnter replaces it; another name keeps it.";
        return;
    }
    d.accepted = d.done = true;
}

// A chooser takes only an existing file; a folder is opened for the next part.
void accept_file(Dialog& d) {
    // Each refusal leaves a note and returns with `done` unset, so the prompt stays open with the
    // typed text for another try.
    const std::string expanded = terminal_expand_home(terminal_utf8(d.field), home());
    if (expanded.empty()) {
        d.note = L"Type the path of a game file.";
        return;
    }
    std::error_code error;
    const std::filesystem::path path(expanded);
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        d.note = L"No such file.";
        return;
    }
    if (std::filesystem::is_directory(status)) {
        // The field cannot be empty here, as an empty one was turned away above, so back() is
        // valid. The slash makes the completion list the folder's contents instead of its own
        // name.
        if (d.field.back() != L'/') d.field += L'/';
        d.cursor = static_cast<int32_t>(d.field.size());
        complete(d);
        return;
    }
    // The answer is made absolute so that it still names the same file if the current folder
    // changes. If that fails, the expanded path is used.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) full = path;
    std::wstring chosen = terminal_wide(full.lexically_normal().string());
    // One place is kept for the closing zero: a capacity of 260 takes 259 characters. The path is
    // refused here because platform_choose_file would cut it short.
    if (d.capacity > 0 && static_cast<int32_t>(chosen.size()) >= d.capacity) {
        d.note = L"The path is too long.";
        return;
    }
    // platform_choose_file copies its answer from the field, so the full path replaces what was
    // typed.
    d.field = chosen;
    d.accepted = true;
    d.done = true;
}

void accept(Dialog& d) {
    if (d.choose_file) {
        accept_file(d);
    } else {
        accept_name(d);
    }
}

// Leaves room for the closing zero that the caller adds.
int32_t limit(const Dialog& d) { return d.capacity > 0 ? d.capacity - 1 : FIELD_LIMIT; }

const wchar_t* keys_line(const Dialog& d) {
    if (d.choose_file) return L"Enter: open  Tab: complete  Esc: cancel";
    if (!d.saves.empty()) return L"Enter: done  Tab, Up, Down: the saves  Esc: cancel";
    return L"Enter: done  Esc: cancel";
}

bool is_enter(bool function_key, uint32_t value) {
    return function_key ? value == KEY_ENTER : value == '\r' || value == '\n';
}

// Enter leaves a selected name selected (a question about replacing it may
// come first); a character, Backspace or Delete take it away whole; any other
// key keeps it, no longer selected, and acts from the cursor at its end.
void end_selection(Dialog& d, bool function_key, uint32_t value) {
    if (!d.selected || is_enter(function_key, value)) return;
    d.selected = false;
    const bool replaces = function_key ? value == KEY_BACKSPACE || value == KEY_DC : value == 8 || value >= 32;
    if (replaces) {
        d.field.clear();
        d.cursor = 0;
    }
}

}  // namespace

std::shared_ptr<Dialog> terminal_save_name_dialog(bool saving) {
    // A restore offers no name: the player picks one of the saves listed.
    const std::wstring offered = saving ? terminal_wide(saved_games_default_name(true)) : std::wstring();
    auto dialog =
        terminal_prompt_dialog(saving ? L"Save" : L"Restore", saving ? L"Save as:" : L"Restore from:", offered);
    dialog->saving = saving;
    dialog->selected = !offered.empty();
    for (const std::string& name : saved_games_names(SAVES_LISTED)) dialog->saves.push_back(terminal_wide(name));
    dialog->note = saves_note(dialog->saves);
    return dialog;
}

void terminal_prompt_draw(Dialog& d) {
    const int32_t width = inner_width();
    const std::vector<std::wstring> notes = note_lines(d, width);
    const bool has_filters = !d.filters.empty();
    const int32_t rows = 2 + 1 + 1 + (has_filters ? 1 : 0) + static_cast<int32_t>(notes.size()) + 1;
    const int32_t cols = width + 4;
    const int32_t top = std::max((LINES - rows) / 2, 0), left = std::max((COLS - cols) / 2, 0);
    terminal_draw_box(d, top, left, rows, cols);

    const int32_t end = left + cols - 2;
    int32_t row = top + 1;
    terminal_put(row++, left + 2, d.text, A_NORMAL, end);
    const size_t start = field_start(d, width);
    terminal_fill(row, left + 2, 1, width, A_UNDERLINE);
    terminal_put(row++, left + 2, d.field.substr(start), d.selected ? A_REVERSE : A_UNDERLINE, end);
    if (has_filters) terminal_put(row++, left + 2, d.filters, A_DIM, end);
    for (const auto& line : notes) terminal_put(row++, left + 2, line, A_NORMAL, end);
    terminal_put(row, left + 2, keys_line(d), A_DIM, end);
}

bool terminal_prompt_cursor(const Dialog& d, int32_t* row, int32_t* col) {
    // Uses the same width and start as the drawing, otherwise the cursor would drift away from the
    // character it stands on.
    const size_t start = field_start(d, inner_width());
    *row = d.top + 2;
    *col = d.left + 2 + terminal_text_cells(d.field.substr(start, static_cast<size_t>(d.cursor) - start));
    return true;
}

void terminal_prompt_key(Dialog& d, bool function_key, uint32_t value) {
    end_selection(d, function_key, value);
    d.cursor = std::clamp(d.cursor, 0, static_cast<int32_t>(d.field.size()));
    const auto at = static_cast<size_t>(d.cursor);
    if (function_key) {
        switch (value) {
            case KEY_LEFT: d.cursor = std::max(d.cursor - 1, 0); break;
            case KEY_RIGHT: d.cursor = std::min(d.cursor + 1, static_cast<int32_t>(d.field.size())); break;
            case KEY_HOME: d.cursor = 0; break;
            case KEY_END: d.cursor = static_cast<int32_t>(d.field.size()); break;
            case KEY_BACKSPACE:
                if (at > 0) {
                    d.field.erase(at - 1, 1);
                    --d.cursor;
                }
                break;
            case KEY_DC:
                if (at < d.field.size()) d.field.erase(at, 1);
                break;
            case KEY_ENTER: accept(d); break;
            case KEY_UP: pick_save(d, -1); break;
            case KEY_DOWN: pick_save(d, 1); break;
            default: break;
        }
        return;
    }
    switch (value) {
        case '\r':
        case '\n':
            accept(d);
            return;
        case KEY_ESCAPE:
            d.accepted = false;
            d.done = true;
            return;
        case 8:
        case 127:
            if (at > 0) {
                d.field.erase(at - 1, 1);
                --d.cursor;
            }
            return;
        case CTRL_U:
            d.field.clear();
            d.cursor = 0;
            return;
        case TAB:
            if (d.choose_file) {
                complete(d);
            } else {
                complete_save(d);
            }
            return;
        default: break;
    }
    if (value < 32 || static_cast<int32_t>(d.field.size()) >= limit(d)) return;
    d.field.insert(at, 1, static_cast<wchar_t>(value));
    ++d.cursor;
    d.note.clear();
}
