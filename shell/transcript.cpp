#include "shell/transcript.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "game/file_open.h"
#include "shell/console.h"
#include "shell/console_rows.h"
#include "shell/latin1.h"
#include "shell/sync.h"

namespace {

struct TranscriptLog {
    std::FILE* file = nullptr;
    int32_t next = 0;  // the first paragraph not yet written
    bool failed = false;
};

TranscriptLog log_file;

// A line end, or a character a text file can hold.
void append_char(std::string& out, uint32_t c) {
    if (c == 10 || c == 13) {
        out.push_back('\n');
    } else if (c == 9 || (c >= 32 && c != 127 && !(c >= 128 && c < 160) && c <= 255)) {
        latin1_append_utf8(out, static_cast<uint8_t>(c));
    }
}

// Under the lock. The typed line stands where the prompt's last character
// was: that character comes back before it. A paragraph starts a row of its
// own on the screen, so one that a flush ended (a prompt) ends its line here.
void append_paragraph(std::string& out, int32_t n) {
    const Paragraph& p = console_paragraph(n);
    const int32_t command = p.has_command ? p.command_start : p.length;
    uint32_t last = 0;
    for (int32_t k = 0; k < p.length; ++k) {
        if (k == command && p.prompt_end != 0) append_char(out, p.prompt_end);
        last = console_paragraph_char(p, k);
        append_char(out, last);
    }
    if (p.length > 0 && last != 10 && last != 13) out.push_back('\n');
}

bool write_all(std::FILE* file, const std::string& text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

int32_t paragraph_end() {
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    return console.paragraph_count;
}

}  // namespace

std::string transcript_text(int32_t first, int32_t end) {
    std::string out;
    std::lock_guard<std::mutex> hold(shell_signals.console_lock);
    const TextConsole& c = console;
    if (c.text_ring == nullptr) return out;
    for (int32_t n = std::max(first, c.oldest_paragraph); n < end && n < c.paragraph_count; ++n) append_paragraph(out, n);
    return out;
}

bool transcript_save(const char* path) {
    std::FILE* file = open_file_utf8(path, "wb");
    if (file == nullptr) return false;
    const std::string text = transcript_text(0, paragraph_end());
    const bool written = write_all(file, text);
    return std::fclose(file) == 0 && written;
}

bool transcript_log_open(const char* path) {
    if (log_file.file != nullptr) transcript_log_close();
    log_file = TranscriptLog{};
    log_file.file = open_file_utf8(path, "ab");
    return log_file.file != nullptr;
}

void transcript_log_update() {
    if (log_file.file == nullptr) return;
    const int32_t end = paragraph_end() - 1;
    if (end <= log_file.next) return;
    if (!write_all(log_file.file, transcript_text(log_file.next, end)) || std::fflush(log_file.file) != 0)
        log_file.failed = true;
    log_file.next = end;
}

bool transcript_log_close() {
    if (log_file.file == nullptr) return true;
    const std::string rest = transcript_text(log_file.next, paragraph_end());
    const bool written = write_all(log_file.file, rest) && !log_file.failed;
    const bool closed = std::fclose(log_file.file) == 0;
    log_file = TranscriptLog{};
    return written && closed;
}
