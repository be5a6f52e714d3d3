/*
 * Converts whole strings between wide text and UTF-8 through the shell's path functions, and
 * decodes typed UTF-8 a byte at a time. A string that fails to convert comes back empty. The
 * decoder keeps its place in the caller's Utf8Reader, so one reader must serve successive bytes.
 */
#include "shell/platform/terminal/terminal_text.h"

#include <vector>

#include "shell/wide_text.h"

std::string terminal_utf8(const std::wstring& text) {
    std::vector<char> buffer(text.size() * UTF8_MAX_PER_WIDE + 1);
    if (!shell_path_to_utf8(text.c_str(), buffer.data(), buffer.size())) return {};
    return std::string(buffer.data());
}

std::wstring terminal_wide(const std::string& text) {
    std::vector<wchar_t> buffer(text.size() + 1);
    if (!shell_path_to_wide(text.c_str(), buffer.data(), buffer.size())) return {};
    return std::wstring(buffer.data());
}

bool terminal_read_utf8(Utf8Reader& reader, uint8_t byte, char32_t* character) {
    if (reader.needed > 0) {
        if ((byte & 0xC0) == 0x80) {
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which passes
            // the least value of 0x800.
            reader.value = (reader.value << 6) | (byte & 0x3F);
            if (--reader.needed > 0) return false;
            const char32_t value = reader.value;
            // Overlong forms, surrogates and values past Unicode are no characters.
            if (value < reader.smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
            *character = value;
            return true;
        }
        reader.needed = 0;
    }
    if (byte < 0x80) {
        *character = byte;
        return true;
    }
    // C0 and C1 could only begin overlong forms, so they start nothing.
    if (byte >= 0xC2 && byte <= 0xDF) {
        reader = Utf8Reader{static_cast<char32_t>(byte & 0x1F), 1, 0x80};
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        reader = Utf8Reader{static_cast<char32_t>(byte & 0x0F), 2, 0x800};
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        reader = Utf8Reader{static_cast<char32_t>(byte & 0x07), 3, 0x10000};
    }
    return false;
}
