// The story so far saved as a text file (Ctrl+T, or the menu's File item):
// the file is asked for, named after the game in the current folder at first.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "shell/game_thread.h"
#include "shell/platform/terminal/terminal_dialogs.h"
#include "shell/platform/terminal/terminal_text.h"
#include "shell/platform/terminal/terminal_ui.h"
#include "shell/transcript.h"

namespace {

constexpr int32_t TRANSCRIPT_PATH_CHARS = 4096;

std::wstring suggested_name() {
    const GameFileNames names = shell_game_files();
    const std::string stem =
        names.game_path[0] != 0 ? std::filesystem::path(terminal_utf8(names.game_path)).stem().string() : "ombrice";
    return terminal_wide(stem + "-transcript.txt");
}

}  // namespace

void terminal_save_transcript() {
    auto dialog = terminal_prompt_dialog(L"Save transcript", L"The file to save the story in:", suggested_name());
    dialog->capacity = TRANSCRIPT_PATH_CHARS;
    dialog->on_close = [](Dialog& d) {
        if (!d.accepted || d.field.empty()) return;
        const std::string path = terminal_utf8(d.field);
        errno = 0;
        if (transcript_save(path.c_str())) {
            terminal_dialog_open(terminal_message_dialog(L"Save transcript", L"The story so far is in " + d.field + L"."));
        } else {
            const std::wstring reason = terminal_wide(errno != 0 ? std::strerror(errno) : "it could not be written");
            terminal_dialog_open(terminal_message_dialog(L"Save transcript failed", d.field + L": " + reason));
        }
    };
    terminal_dialog_open(dialog);
}
