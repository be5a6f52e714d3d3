/*
 * Converts between wide strings and UTF-8 by running the shell's own converters over buffers sized
 * here.
 */
#include "shell/platform/terminal/terminal_text.h"

#include <vector>

#include "shell/wide_text.h"

std::string terminal_utf8(const std::wstring& text) {
    std::string out;
    size_t index = 0;
    while (index < text.size()) {
        char bytes[UTF8_MAX_PER_WIDE + 1];
        size_t used = 0;
        shell_put_utf8(shell_next_code_point(text.c_str(), &index), bytes, sizeof bytes, &used);
        out.append(bytes, used);
    }
    return out;
}

std::wstring terminal_wide(const std::string& text) {
    // A slot for each byte plus the terminator is enough, since a character takes at least one
    // byte.
    std::vector<wchar_t> buffer(text.size() + 1);
    if (!shell_utf8_to_wide(text.c_str(), buffer.data(), buffer.size())) return {};
    return std::wstring(buffer.data());
}
