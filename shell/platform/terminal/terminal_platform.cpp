// The shell's platform calls, as the terminal answers them. Those the game
// thread makes (measuring, repaints, message boxes, the save-name question,
// the picture hand-over) never touch curses: they wake the UI thread.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "shell/autosave.h"
#include "shell/commands.h"
#include "shell/core_calls.h"
#include "shell/events.h"
#include "shell/game_thread.h"
#include "shell/picture_display.h"
#include "shell/platform.h"
#include "shell/platform/terminal/terminal_cells.h"
#include "shell/platform/terminal/terminal_curses.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_glyphs.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_ui.h"

namespace {

// Where the chooser starts: the folder of the game opened last, else the current one.
std::wstring chooser_start() {
    const GameFileNames names = shell_game_files();
    std::error_code error;
    std::filesystem::path folder = names.game_path[0] != 0
                                       ? std::filesystem::path(terminal_utf8(names.game_path)).parent_path()
                                       : std::filesystem::current_path(error);
    if (folder.empty()) folder = std::filesystem::current_path(error);
    std::string text = folder.string();
    if (text.empty() || text.back() != '/') text += '/';
    return terminal_wide(text);
}

}  // namespace

bool terminal_offer_resume(const std::wstring& game_path) {
    bool resume = false;
    // Only an autosave that is sound and made with this very game file is offered.
    if (!terminal.options.no_resume && autosave_offered(terminal_utf8(game_path).c_str())) {
        auto question = terminal_question_dialog(
            L"Resume", L"This game was left in progress. Go on from where you left it, or start it again?",
            {L"Resume", L"Start again"});
        resume = terminal_dialog_run(question) && question->chosen == 0;
    }
    shell_core_set_resume(resume);
    return !terminal.quit && !terminal.exit_requested;
}

bool platform_console_metrics(ConsoleMetrics* metrics) {
    if (!terminal.curses_started) return false;
    // The console has the rows below the picture's pane.
    const int32_t pane = terminal_pane_rows();
    terminal.pane_rows_told = pane;
    *metrics = ConsoleMetrics{pane * CELL_HEIGHT, COLS * CELL_WIDTH, (LINES - pane) * CELL_HEIGHT, CELL_HEIGHT, CELL_WIDTH};
    return true;
}

int32_t platform_text_width(const wchar_t* text, int32_t length) {
    return terminal_cells(text, length, terminal.options.ascii) * CELL_WIDTH;
}

void platform_request_repaint(bool) {
    // The whole screen is drawn on every paint, so erasing first changes nothing.
    terminal.repaint_pending.store(1);
    // Woken every time, not only when the flag was clear: the loop takes the
    // game thread's signals (a failed load) before it paints and clears the
    // flag, so a request that finds the flag still set may come too late for
    // that round, and the loop would sleep with the "Open failed" box unopened.
    if (!on_ui_thread()) terminal_wake();
}

void platform_message_box(const wchar_t* text, const wchar_t* caption) {
    const wchar_t* title = caption != nullptr ? caption : L"Ombrice";
    if (!on_ui_thread()) {
        terminal_handover_message_box(text, title);
        return;
    }
    terminal_dialog_run(terminal_message_dialog(title, text != nullptr ? text : L""));
}

// The terminal's own font is the text's: there is nothing to choose here.
bool platform_choose_font(wchar_t*, int32_t, int32_t*) {
    platform_message_box(SET_FONT_TEXT, nullptr);
    return false;
}

bool platform_choose_file(wchar_t* path, int32_t capacity, const FileFilter* filters, int32_t filter_count) {
    if (capacity <= 0) return false;
    auto dialog = terminal_prompt_dialog(L"Open", L"The game file to open:", chooser_start());
    dialog->choose_file = true;
    dialog->capacity = capacity;
    for (int32_t k = 0; k < filter_count; ++k) {
        if (k == 0) dialog->pattern = filters[k].pattern;
        dialog->filters += (k ? L", " : L"") + std::wstring(filters[k].description);
    }
    if (!terminal_dialog_run(dialog)) return false;
    dialog->field.copy(path, static_cast<size_t>(capacity - 1));
    path[std::min(dialog->field.size(), static_cast<size_t>(capacity - 1))] = 0;
    // The chosen game is handed over next: one left in progress may go on.
    return terminal_offer_resume(path);
}

void platform_ask_save_name(bool saving, wchar_t* name, int32_t capacity) {
    if (capacity <= 0) return;
    if (!on_ui_thread()) {
        terminal_handover_ask_name(saving, name, capacity);
        return;
    }
    auto dialog = terminal_save_name_dialog(saving);
    dialog->capacity = capacity;
    const bool answered = terminal_dialog_run(dialog);
    const std::wstring answer = answered ? dialog->field : std::wstring();
    answer.copy(name, static_cast<size_t>(capacity - 1));
    name[std::min(answer.size(), static_cast<size_t>(capacity - 1))] = 0;
}

void platform_send_show_picture(uint8_t mode, uint32_t) {
    if (on_ui_thread()) {
        terminal.picture.removed_by_game = mode == 0;
        shell_show_picture_window(mode != 0);
        return;
    }
    terminal_handover_show_picture(mode);
}

// The help file is not at hand in a terminal: the player gets the built-in help.
void platform_show_help(const wchar_t*, const wchar_t*) { terminal_dialog_open(terminal_help_dialog()); }

void platform_show_about(const wchar_t* caption, const wchar_t* text) {
    terminal_dialog_run(terminal_message_dialog(caption, text));
}

// The menu is a fixed table (TERMINAL_MENU); F10 opens it, the shortcuts work without it.
void platform_create_menu() {}

void platform_close_main_window() { shell_destroy(); }

void platform_quit(int32_t code) {
    terminal.quit = true;
    terminal.quit_code = code;
}

intptr_t platform_default_message(uint32_t, uintptr_t, intptr_t) { return 0; }
