#include "shell/platform/plain/plain_player.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "game/host.h"
#include "game/image.h"
#include "game/services.h"
#include "shell/latin1.h"
#include "shell/saved_games.h"
#include "vm/machine.h"

namespace {

struct PlainState {
    const PlainOptions* options = nullptr;
    std::FILE* transcript = nullptr;
    std::string pending;   // Latin-1 text of the current line not yet written
    size_t column = 0;     // characters already written on the current line
    std::string status;    // status line being collected
    std::string shown_status;
    std::string typed;     // the line being handed to the game, Latin-1
    size_t typed_position = 0;
    bool line_in_progress = false;
    bool input_ended = false;  // end of input stops the game
};

PlainState plain;

void write_text(std::string_view latin1) {
    std::string utf8 = latin1_to_utf8(latin1);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    if (plain.transcript) std::fwrite(utf8.data(), 1, utf8.size(), plain.transcript);
}

// Breaks the pending text at its last space while it runs past the width.
void wrap_pending() {
    const size_t width = static_cast<size_t>(plain.options->width);
    while (width > 0 && plain.column + plain.pending.size() > width) {
        size_t room = width - std::min(width, plain.column);
        size_t space = plain.pending.rfind(' ', room);
        if (space != std::string::npos) {
            write_text(std::string_view(plain.pending).substr(0, space));
            plain.pending.erase(0, space + 1);
        } else if (plain.column == 0) {
            write_text(std::string_view(plain.pending).substr(0, width));
            plain.pending.erase(0, width);
        }
        write_text("\n");
        plain.column = 0;
    }
}

void write_pending() {
    write_text(plain.pending);
    plain.column += plain.pending.size();
    plain.pending.clear();
}

bool read_line(std::string& line) {
    std::string utf8;
    if (!std::getline(std::cin, utf8)) return false;
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    line = utf8_to_latin1(utf8);
    if (plain.transcript) std::fprintf(plain.transcript, "%s\n", utf8.c_str());
    plain.column = 0;
    return true;
}

}  // namespace

void plain_put_char(uint8_t character) {
    if (character == 10) {
        write_pending();
        write_text("\n");
        plain.column = 0;
        return;
    }
    plain.pending.push_back(static_cast<char>(character));
    wrap_pending();
}

void plain_flush() {
    write_pending();
    std::fflush(stdout);
    if (plain.transcript) std::fflush(plain.transcript);
}

void plain_status_char(uint8_t character) {
    if (character != 10) {
        plain.status.push_back(static_cast<char>(character));
        return;
    }
    if (plain.options->show_status && plain.status != plain.shown_status) {
        write_pending();
        if (plain.column > 0) write_text("\n");
        write_text(plain.status);
        write_text("\n");
        plain.column = 0;
        plain.shown_status = plain.status;
    }
    plain.status.clear();
}

uint8_t plain_get_char(uint8_t) {
    if (!plain.line_in_progress) {
        plain_flush();
        if (!read_line(plain.typed)) {
            plain.input_ended = true;
            return HOST_INPUT_ABANDON;
        }
        if (plain.typed.rfind("#undo", 0) == 0) return 0;
        plain.typed_position = 0;
        plain.line_in_progress = true;
    }
    if (plain.typed_position < plain.typed.size()) {
        auto c = static_cast<uint8_t>(plain.typed[plain.typed_position++]);
        // 0 and 1 mean undo and stop to the core; a typed control character is neither.
        return c <= 1 ? ' ' : c;
    }
    plain.line_in_progress = false;
    return 10;
}

void plain_show_picture(uint32_t, uint8_t) {}

int plain_run(const PlainOptions& options) {
    plain = PlainState{};
    plain.options = &options;
    if (!options.transcript_path.empty()) {
        plain.transcript = std::fopen(options.transcript_path.c_str(), "a");
        if (!plain.transcript) {
            std::perror(options.transcript_path.c_str());
            return 1;
        }
    }
    std::string base = options.game_path;
    size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && base.find_first_of("/\\", dot) == std::string::npos) base.erase(dot);
    std::string pictures = base + ".gfx", hints = base + ".hnt";
    if (game_load(options.game_path.c_str(), pictures.c_str(), hints.c_str()) == LOAD_FAILED) {
        std::fprintf(stderr, "%s: %s\n", options.game_path.c_str(), game_load_error());
        if (plain.transcript) std::fclose(plain.transcript);
        return 1;
    }
    if (options.seed_given) game_random_seed(options.seed);
    saved_games_set_folder(options.saves_folder.c_str());
    while (!plain.input_ended && vm_step()) {
    }
    plain_flush();
    game_unload();
    if (plain.transcript) std::fclose(plain.transcript);
    return 0;
}

namespace {

// The plain file name for a save: the game's own, or for games that pass none
// one the player types on a prompt line of its own (empty cancels).
bool save_file_name(const char* game_name, bool saving, char* out, size_t capacity) {
    if (game_name) return saved_game_name_from_game(game_name, out, capacity);
    write_pending();
    write_text(plain.column > 0 ? "\n" : "");
    write_text(saving ? "Save as: " : "Restore from: ");
    plain_flush();
    std::string typed;
    if (!read_line(typed) || typed.empty()) return false;
    return saved_game_name_from_game(typed.c_str(), out, capacity);
}

}  // namespace

uint8_t plain_save_game(const char* name, const uint8_t* data, uint16_t length) {
    char file[SAVE_NAME_BYTES + 1];
    if (!save_file_name(name, true, file, sizeof file)) return 1;
    return saved_game_write(file, data, length) == SAVE_DONE ? 0 : 1;
}

uint8_t plain_load_game(const char* name, uint8_t* data, uint16_t length) {
    char file[SAVE_NAME_BYTES + 1];
    if (!save_file_name(name, false, file, sizeof file)) return 1;
    return saved_game_read(file, data, length) == SAVE_DONE ? 0 : 1;
}
