// The plain player's text: the game's output, wrapped only when asked, the
// status line when asked, the typed lines, and the transcript of both.
#include <cstdio>
#include <istream>
#include <string>

#include "debug/debugger.h"
#include "game/host.h"
#include "shell/latin1.h"
#include "shell/platform/plain/plain_player.h"

namespace {

struct PlainText {
    std::FILE* out = nullptr;  // nothing is written before the start
    std::istream* in = nullptr;
    std::FILE* transcript = nullptr;
    size_t width = 0;  // 0: no wrapping
    bool show_status = false;

    std::string pending;        // Latin-1 text of the current line not yet written
    size_t column = 0;          // characters already written on the current line
    bool after_break = false;   // a wrap just ended a line: spaces there are dropped
    std::string status;         // status line being collected
    std::string shown_status;   // the last one shown
    std::string typed;          // the line being handed to the game, Latin-1
    size_t typed_position = 0;
    bool line_in_progress = false;
    bool input_ended = false;
    bool write_failed = false;
};

PlainText text;

constexpr uint8_t NEWLINE = 10;
// Bounds on what the game or the player can make the text side hold: text
// that is not wrapped goes out in pieces of this size, a status line keeps
// this many characters, and a typed line this many bytes (the rest of the
// line is read and dropped).
constexpr size_t UNWRAPPED_PIECE = 4096;
constexpr size_t STATUS_KEEP = 255;
constexpr size_t TYPED_KEEP = 4096;

// What reaches the output of the game's characters: printable ASCII and
// Latin-1, newline, and tab as a space. Every other control character,
// C1 controls included, is left out so that no terminal acts on it.
bool shown(uint8_t c) { return (c >= 32 && c < 127) || c >= 160; }

// Output that cannot be written ends the game as the end of input does: a
// game that prints in a loop would otherwise run on unseen for ever.
void output_failed() {
    text.write_failed = true;
    text.input_ended = true;
}

void write_bytes(std::string_view bytes) {
    if (bytes.empty() || !text.out || text.write_failed) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), text.out) != bytes.size()) output_failed();
    if (text.transcript) std::fwrite(bytes.data(), 1, bytes.size(), text.transcript);
}

void write_latin1(std::string_view latin1) { write_bytes(latin1_to_utf8(latin1)); }

void end_line() {
    write_bytes("\n");
    text.column = 0;
}

void write_pending() {
    write_latin1(text.pending);
    text.column += text.pending.size();
    text.pending.clear();
}

// Keeps the current line within the width: breaks at the last space that
// fits, or before the pending text when it started after a flush, or (for
// a word longer than a whole line) at the width itself.
void wrap_pending() {
    const size_t width = text.width;
    while (width > 0 && text.column + text.pending.size() > width) {
        size_t room = width - (text.column < width ? text.column : width);
        size_t space = text.pending.rfind(' ', room);
        if (space != std::string::npos) {
            size_t end = space;
            while (end > 0 && text.pending[end - 1] == ' ') --end;
            write_latin1(std::string_view(text.pending).substr(0, end));
            size_t next = space;
            while (next < text.pending.size() && text.pending[next] == ' ') ++next;
            text.pending.erase(0, next);
        } else if (text.column == 0) {
            write_latin1(std::string_view(text.pending).substr(0, width));
            text.pending.erase(0, width);
        }
        end_line();
        text.after_break = text.pending.empty();
    }
}

// Ends a line that holds text, so that what follows stands on a line of its own.
void finish_line() {
    write_pending();
    if (text.column > 0) end_line();
}

// One line of input, at most TYPED_KEEP bytes of it, without its line end.
// False at the end of input; a last line without a line end still counts.
bool read_typed(std::istream& in, std::string* line) {
    line->clear();
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') break;
        if (line->size() < TYPED_KEEP) line->push_back(static_cast<char>(c));
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return any;
}

std::string without_controls(std::string_view utf8) {
    std::string out;
    for (char c : utf8) {
        auto b = static_cast<uint8_t>(c);
        if (b >= 32 && b != 127) out.push_back(c);
    }
    return out;
}

}  // namespace

bool plain_text_start(const PlainOptions& options, std::FILE* out, std::istream* in) {
    if (text.transcript) std::fclose(text.transcript);
    text = PlainText{};
    text.out = out;
    text.in = in;
    text.width = options.width > 0 ? static_cast<size_t>(options.width) : 0;
    text.show_status = options.show_status;
    if (!options.transcript_path.empty()) {
        text.transcript = std::fopen(options.transcript_path.c_str(), "a");
        if (!text.transcript) {
            std::perror(options.transcript_path.c_str());
            return false;
        }
    }
    return true;
}

bool plain_text_finish() {
    if (!text.out) return true;
    // A last line (the prompt the input ended at) is ended, so that a
    // transcript appended to later starts on a line of its own.
    finish_line();
    bool written = std::fflush(text.out) == 0 && !text.write_failed;
    if (text.transcript) {
        written = std::fclose(text.transcript) == 0 && written;
        text.transcript = nullptr;
    }
    text.out = nullptr;  // nothing is written after the end
    return written;
}

void plain_put_char(uint8_t character) {
    if (character == NEWLINE) {
        write_pending();
        end_line();
        text.after_break = false;
        return;
    }
    if (character == '\t') character = ' ';
    if (!shown(character)) return;
    if (character == ' ' && text.after_break) return;
    text.after_break = false;
    text.pending.push_back(static_cast<char>(character));
    if (text.width > 0)
        wrap_pending();
    else if (text.pending.size() >= UNWRAPPED_PIECE)
        write_pending();
}

void plain_flush() {
    if (!text.out) return;
    write_pending();
    if (!text.write_failed && std::fflush(text.out) != 0) output_failed();
    if (text.transcript) std::fflush(text.transcript);
}

// The status line stands on a line of its own, and only when it has changed;
// the padding games put at its end is left out.
void plain_status_char(uint8_t character) {
    if (character != NEWLINE) {
        // The tab stays: it parts the place from the score, for scripts to split on.
        if ((shown(character) || character == '\t') && text.status.size() < STATUS_KEEP) text.status.push_back(static_cast<char>(character));
        return;
    }
    while (!text.status.empty() && text.status.back() == ' ') text.status.pop_back();
    if (text.show_status && text.status != text.shown_status && !text.status.empty()) {
        finish_line();
        write_latin1(text.status);
        end_line();
    }
    text.shown_status = text.status;
    text.status.clear();
}

void plain_show_line(std::string_view utf8) {
    finish_line();
    write_bytes(without_controls(utf8));
    end_line();
}

bool plain_read_debugger_line(std::string* utf8) {
    plain_flush();
    if (text.input_ended || !text.in || !read_typed(*text.in, utf8)) {
        text.input_ended = true;
        return false;
    }
    text.column = 0;
    text.after_break = false;
    return true;
}

void plain_write_debugger(std::string_view utf8) {
    write_pending();
    if (!text.out || text.write_failed) return;
    // Answers start on a line of their own, which the transcript does not get.
    std::string out = text.column > 0 ? "\n" : "";
    out += utf8;
    if (std::fwrite(out.data(), 1, out.size(), text.out) != out.size()) output_failed();
    std::fflush(text.out);
    text.column = out.empty() || out.back() == '\n' ? 0 : 1;
}

bool plain_read_line(std::string* latin1) {
    std::string utf8;
    // The debugger's lines never reach the game or the transcript.
    do {
        if (!plain_read_debugger_line(&utf8)) return false;
        if (debugger_is_command(utf8)) debugger_command(utf8);
    } while (debugger_is_command(utf8));
    *latin1 = utf8_to_latin1(utf8);
    if (text.transcript) {
        std::string shown_line;
        for (char c : *latin1)
            if (shown(static_cast<uint8_t>(c))) shown_line.push_back(c);
        std::string line = latin1_to_utf8(shown_line) + "\n";
        std::fwrite(line.data(), 1, line.size(), text.transcript);
    }
    // The player's Enter ended the line on their screen.
    text.column = 0;
    text.after_break = false;
    return true;
}

bool plain_input_ended() { return text.input_ended; }

uint8_t plain_get_char(uint8_t) {
    if (!text.line_in_progress) {
        if (!plain_read_line(&text.typed)) return HOST_INPUT_ABANDON;
        if (text.typed.rfind("#undo", 0) == 0) return HOST_INPUT_UNDO;
        text.typed_position = 0;
        text.line_in_progress = true;
    }
    if (text.typed_position < text.typed.size()) {
        auto c = static_cast<uint8_t>(text.typed[text.typed_position++]);
        // 0 and 1 mean undo and stop to the core; a typed control character is neither.
        return c <= HOST_INPUT_ABANDON ? ' ' : c;
    }
    text.line_in_progress = false;
    return NEWLINE;
}
