/*
 * Gives the text formats their shared building blocks: collecting faults, cutting text into lines,
 * and converting between bytes and their escaped spelling. source_escape and source_unescape are a
 * pair, and a change to one needs the matching change in the other. Character classes are spelled
 * out as ASCII ranges, so the locale has no influence on what is accepted.
 */
#include "tools/source_text.h"

#include <cstdio>

#include "debug/symbol_map.h"

// The first fault goes into line and message, further ones into later. Returns false once the
// limit is reached, telling the caller to stop; faults added after that are dropped.
bool SourceError::add(int fault_line, std::string fault_message) {
    if (message.empty()) {
        line = fault_line;
        message = std::move(fault_message);
    } else if (count() < SOURCE_ERROR_LIMIT) {
        later.emplace_back(fault_line, std::move(fault_message));
    }
    return count() < SOURCE_ERROR_LIMIT;
}

// The lines are views into text, which must outlive them. A newline at the very end adds no empty
// line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> source_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::string_view source_trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

namespace {

bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// '_' counts as a letter here, so "\_" is not a valid escape.
bool is_punctuation(char c) { return c > ' ' && c < 0x7F && !is_alpha(c) && !is_digit(c); }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool source_is_identifier(std::string_view text) {
    if (text.empty() || !is_alpha(text[0])) return false;
    for (char c : text)
        if (!is_alpha(c) && !is_digit(c)) return false;
    return true;
}

// Appends to out without clearing it. On failure the bytes decoded before the fault stay in out,
// and message says what was wrong.
bool source_unescape(std::string_view piece, std::vector<uint8_t>& out, std::string& message) {
    for (size_t i = 0; i < piece.size(); ++i) {
        auto c = static_cast<uint8_t>(piece[i]);
        if (c >= 0x80) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "byte 0x%02X is not 7-bit ASCII", c);
            message = buffer;
            return false;
        }
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (i + 1 >= piece.size()) {
            message = "a backslash ends the line; write \"\\\\\" for a backslash";
            return false;
        }
        char e = piece[++i];
        if (e == 's') {
            out.push_back(' ');
        } else if (e == 'x') {
            // Both digits are bounds-checked by position, so "\x4" at the end of the piece gives
            // low = -1 and is refused.
            int high = i + 1 < piece.size() ? hex_value(piece[i + 1]) : -1;
            int low = i + 2 < piece.size() ? hex_value(piece[i + 2]) : -1;
            if (high < 0 || low < 0) {
                message = "\"\\x\" needs two hex digits";
                return false;
            }
            int value = high * 16 + low;
            if (value >= 0x80) {
                char buffer[160];
                std::snprintf(buffer, sizeof buffer, "\\x%c%c: only bytes 0x00 to 0x7F can be stored here",
                              piece[i + 1], piece[i + 2]);
                message = buffer;
                return false;
            }
            out.push_back(static_cast<uint8_t>(value));
            // Skips the two digits; the loop's own step then moves past the last of them. "\x41"
            // yields the single byte 0x41.
            i += 2;
        } else if (is_punctuation(e)) {
            out.push_back(static_cast<uint8_t>(e));
        } else {
            message = std::string("unknown escape \"\\") + e + "\"";
            return false;
        }
    }
    return true;
}

// special should hold punctuation only: source_unescape reads a backslash before punctuation as
// that character, but "\s" as a space.
std::string source_escape(const std::vector<uint8_t>& bytes, std::string_view special, bool escape_every_space) {
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t c = bytes[i];
        if (c == ' ') {
            // A space at either end would be lost to source_trim, so it is always escaped; one
            // inside stays plain unless escape_every_space is set.
            bool at_end = i == 0 || i + 1 == bytes.size();
            text += escape_every_space || at_end ? "\\s" : " ";
        } else if (c == '\\' || (c < 0x80 && special.find(static_cast<char>(c)) != std::string_view::npos)) {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c > ' ' && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            text += buffer;
        }
    }
    return text;
}

bool source_parse_number(std::string_view text, uint32_t& value) { return symbol_parse_number(text, value); }

// 31 gives "0x1F" in the short form and "0x0000001F" otherwise.
std::string source_hex(uint32_t value, bool short_form) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, short_form ? "0x%X" : "0x%08X", value);
    return buffer;
}
