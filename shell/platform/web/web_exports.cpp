// What the page calls: start-up, the game's own call stack, the main window's
// events (keys, characters, commands, paint, size, focus), the menu's answers,
// the picture window's pointer, and read-outs of the console for the page's
// screen reader support. Every call but the game's stack counts as the UI side.
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/image.h"
#include "hints/hint_tree.h"
#include "pictures/picture_file.h"
#include "shell/commands.h"
#include "shell/console.h"
#include "shell/events.h"
#include "shell/game_thread.h"
#include "shell/input.h"
#include "shell/picture_display.h"
#include "shell/platform/web/web_autosave.h"
#include "shell/platform/web/web_bridge.h"
#include "shell/platform/web/web_state.h"
#include "shell/saved_games.h"
#include "shell/settings.h"
#include "shell/sync.h"
#include "shell/wide_text.h"
#include "vm/machine.h"

namespace {

constexpr const char* SAVES_FOLDER = "/data/saves";

// Text handed to the page: valid until the next call that returns text.
char text_out[(PARAGRAPH_LIMIT + INPUT_LINE_CHARS + 1) * UTF8_MAX_PER_WIDE + 1];

const char* as_utf8(const wchar_t* text) {
    if (!shell_wide_to_utf8(text, text_out, sizeof text_out)) text_out[0] = 0;
    return text_out;
}

struct PictureOut {
    std::vector<uint8_t> indices;
    std::vector<uint8_t> rgba;
    int32_t width = 0;
    int32_t height = 0;
};
PictureOut picture_out;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int web_start() {
    UiCall ui;
    pic_attach_to_game();
    hint_attach_to_game();
    shell_create();
    // The page's storage, a folder per game.
    saved_games_set_root(SAVES_FOLDER);
    console_measure();
    if (console_allocate() == 0) {
        platform_message_box(L"Could not allocate memory", nullptr);
        return 0;
    }
    settings_load();
    web_diagnostics_apply();
    return 1;
}

// The game thread's loop, as a call stack that suspends whenever it waits. Never returns.
EMSCRIPTEN_KEEPALIVE void web_game_thread() { shell_game_thread(); }

EMSCRIPTEN_KEEPALIVE void web_paint() {
    UiCall ui;
    shell_paint();
}

EMSCRIPTEN_KEEPALIVE void web_resize() {
    UiCall ui;
    shell_resize();
}

EMSCRIPTEN_KEEPALIVE void web_focus(int32_t gained) {
    UiCall ui;
    shell_focus(gained != 0);
}

// The page reports releases only (it types through its input field): a
// ShellKey, any other number counting as a key of no meaning of its own.
EMSCRIPTEN_KEEPALIVE void web_key_released(uint32_t key) {
    UiCall ui;
    shell_key_released(key <= SHELL_KEY_LAST ? static_cast<ShellKey>(key) : SHELL_KEY_OTHER);
}

EMSCRIPTEN_KEEPALIVE void web_char(uint32_t character) {
    UiCall ui;
    shell_char(character);
}

EMSCRIPTEN_KEEPALIVE void web_command(uint32_t command) {
    UiCall ui;
    shell_command(static_cast<uint16_t>(command));
}

EMSCRIPTEN_KEEPALIVE void web_help() {
    UiCall ui;
    shell_help();
}

// The page has put the chosen files in place (an empty path: they held no
// game); the Open command then runs as the shell has it.
EMSCRIPTEN_KEEPALIVE void web_open(const char* path) {
    UiCall ui;
    if (!shell_utf8_to_wide(path, web.chosen_path, GAME_PATH_CHARS)) web.chosen_path[0] = 0;
    shell_command(CMD_OPEN);
}

}  // extern "C"

void web_stop_game() {
    web.game_state = WEB_NO_GAME;
    shell_show_picture_window(false);
    // As for an Open, but with no game to follow: the game thread stops this one and waits.
    shell_signals.new_game_requested.exchange(1);
    if (shell_signals.game_running.load() != 0) shell_event_set(shell_signals.line_ready_event);
    // A held page lets go, so that the game can notice the stop.
    input_release_page();
    // No game waits for a line any more: keys are dropped until the next one asks.
    shell_signals.input_active.exchange(0);
    platform_request_repaint(true);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_picture_press(int32_t left, int32_t top, int32_t x, int32_t y) {
    UiCall ui;
    shell_picture_press(left, top, static_cast<int16_t>(x), static_cast<int16_t>(y));
}

EMSCRIPTEN_KEEPALIVE void web_picture_drag(int32_t x, int32_t y, int32_t held) {
    UiCall ui;
    shell_picture_drag(static_cast<int16_t>(x), static_cast<int16_t>(y), held != 0);
}

// The end of a drag keeps the position at once: a page may be closed at any time.
EMSCRIPTEN_KEEPALIVE void web_picture_release() {
    UiCall ui;
    shell_picture_release();
    settings_save();
}

EMSCRIPTEN_KEEPALIVE void web_picture_closed() {
    UiCall ui;
    shell_picture_window_closed();
}

// The shown picture as RGBA pixels with the gamma colour table; 0 when none.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_picture_pixels() {
    UiCall ui;
    PictureBitmap bitmap;
    if (!shell_picture_paint(&picture_out.indices, &bitmap)) return nullptr;
    picture_out.width = bitmap.width;
    picture_out.height = bitmap.height < 0 ? -bitmap.height : bitmap.height;
    picture_out.rgba.assign(static_cast<size_t>(picture_out.width) * picture_out.height * 4, 0);
    for (int32_t y = 0; y < picture_out.height; ++y) {
        for (int32_t x = 0; x < picture_out.width; ++x) {
            const BitmapColour& c = bitmap.colours[picture_out.indices[static_cast<size_t>(y) * bitmap.row_stride + x]];
            uint8_t* out = &picture_out.rgba[(static_cast<size_t>(y) * picture_out.width + x) * 4];
            out[0] = c.red;
            out[1] = c.green;
            out[2] = c.blue;
            out[3] = 255;
        }
    }
    return picture_out.rgba.data();
}

EMSCRIPTEN_KEEPALIVE int32_t web_picture_width() { return picture_out.width; }
EMSCRIPTEN_KEEPALIVE int32_t web_picture_height() { return picture_out.height; }

EMSCRIPTEN_KEEPALIVE int32_t web_page_full() { return shell_signals.page_full.load(); }
EMSCRIPTEN_KEEPALIVE int32_t web_input_active() { return shell_signals.input_active.load(); }
EMSCRIPTEN_KEEPALIVE int32_t web_game_running() { return shell_signals.game_running.load(); }
// Paragraphs that the game has finished (the page reads them aloud as they come).
EMSCRIPTEN_KEEPALIVE int32_t web_committed_count() { return console_paragraphs_closed(); }
// Rows of the console: the text rows and the status row's (which the text
// takes while the game has sent no status line).
EMSCRIPTEN_KEEPALIVE int32_t web_row_count() { return console_text_rows() + 1; }
// 1 once the game has sent a status line that is not blank, until a new game.
EMSCRIPTEN_KEEPALIVE int32_t web_status_rows() { return console_status_rows(); }
// Where the text row at screen row `row` (1 = the one below the status bar's
// place) shown now comes from: its paragraph (-1 for none) and its first
// character there. Without a bar the text starts on row 0.
EMSCRIPTEN_KEEPALIVE int32_t web_row_paragraph(int32_t row) {
    int32_t paragraph = -1, start = 0;
    console_shown_row_origin(row + 1 - console_status_rows(), &paragraph, &start);
    return paragraph;
}
EMSCRIPTEN_KEEPALIVE int32_t web_row_start(int32_t row) {
    int32_t paragraph = -1, start = 0;
    console_shown_row_origin(row + 1 - console_status_rows(), &paragraph, &start);
    return start;
}
EMSCRIPTEN_KEEPALIVE int32_t web_game_state() { return web.game_state; }
// Why the last game asked for could not be loaded, in one line; "" after a success.
EMSCRIPTEN_KEEPALIVE const char* web_load_error() { return game_load_error(); }

EMSCRIPTEN_KEEPALIVE const char* web_line_text(int32_t line) {
    static wchar_t text[PARAGRAPH_LIMIT + INPUT_LINE_CHARS + 1];
    console_copy_paragraph(line, text, PARAGRAPH_LIMIT + INPUT_LINE_CHARS + 1);
    return as_utf8(text);
}

EMSCRIPTEN_KEEPALIVE const char* web_status_text() {
    wchar_t text[STATUS_LINE_CHARS + 1];
    console_copy_row(0, text, STATUS_LINE_CHARS + 1);
    return as_utf8(text);
}

// Only the typed characters: a recalled line still holds its carriage return after them.
EMSCRIPTEN_KEEPALIVE const char* web_input_text() {
    wchar_t typed[INPUT_LINE_CHARS] = {};
    const int32_t length = std::clamp(input_line.input_length, 0, INPUT_LINE_CHARS - 1);
    std::copy(input_line.input_text, input_line.input_text + length, typed);
    return as_utf8(typed);
}

EMSCRIPTEN_KEEPALIVE void web_dialog_closed() {
    web.dialog_open = false;
    ombrice_js_wake();
}

EMSCRIPTEN_KEEPALIVE void web_save_name_answer(const char* name) {
    if (!shell_utf8_to_wide(name, web.save_name, GAME_PATH_CHARS)) web.save_name[0] = 0;
    web_dialog_closed();
}

// The folder of the current game's saves, for the page's list of them; "" before a game.
EMSCRIPTEN_KEEPALIVE const char* web_saves_folder() {
    const std::string folder = saved_games_folder();
    if (folder.size() >= sizeof text_out) return "";
    std::memcpy(text_out, folder.c_str(), folder.size() + 1);
    return text_out;
}

// The name the save question offers: the name last saved or restored for this
// game, else for a save the game file's stem; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* web_save_default_name(int32_t saving) {
    const std::string name = saved_games_default_name(saving != 0);
    if (name.size() >= sizeof text_out) return "";
    std::memcpy(text_out, name.c_str(), name.size() + 1);
    return text_out;
}

// A file the player uploads as a save of the current game: its plain name
// ("" when no save can have it), as a save the game names would be kept.
EMSCRIPTEN_KEEPALIVE const char* web_upload_save_name(const char* name) {
    wchar_t wide[GAME_PATH_CHARS];
    if (!shell_utf8_to_wide(name, wide, GAME_PATH_CHARS) ||
        !saved_game_name_from_player(wide, text_out, sizeof text_out))
        text_out[0] = 0;
    return text_out;
}

// The most bytes a save of the current game can hold: a save is one block of
// its memory, whose length the game gives in 16 bits. 0 before a game.
EMSCRIPTEN_KEEPALIVE uint32_t web_upload_save_limit() {
    if (saved_games_folder().empty() || machine.memory == nullptr) return 0;
    return std::min<uint32_t>(machine.memory_size, 65535);
}

// Stores an uploaded save (a plain name from web_upload_save_name) with the
// same safe write as the game's own saves. 1 when it is stored.
EMSCRIPTEN_KEEPALIVE int32_t web_upload_save(const char* plain_name, const uint8_t* bytes, uint32_t length) {
    if (length == 0 || length > web_upload_save_limit()) return 0;
    if (saved_game_write(plain_name, bytes, static_cast<uint16_t>(length)) != SAVE_DONE) return 0;
    ombrice_js_storage_changed();
    return 1;
}

// The game an autosave belongs to, or "" when there is none to resume.
EMSCRIPTEN_KEEPALIVE const char* web_resume_game() {
    if (!web_autosave_game_path(text_out, sizeof text_out)) text_out[0] = 0;
    return text_out;
}

EMSCRIPTEN_KEEPALIVE int32_t web_resume() {
    UiCall ui;
    char path[GAME_PATH_CHARS * UTF8_MAX_PER_WIDE + 1];
    wchar_t wide[GAME_PATH_CHARS];
    if (!web_autosave_game_path(path, sizeof path) || !shell_utf8_to_wide(path, wide, GAME_PATH_CHARS)) return 0;
    web_autosave_request_resume();
    if (shell_request_game(wide) == 0) return 0;
    web.game_state = WEB_GAME_OPENING;
    return 1;
}

EMSCRIPTEN_KEEPALIVE void web_save_settings() {
    UiCall ui;
    if (picture_display.window_open) platform_picture_window_position(&settings.gfx_left, &settings.gfx_top);
    settings_save();
}

}  // extern "C"
