/*
 * Converts text between the two encodings, building the result one character at a time. Every
 * Latin-1 byte has a UTF-8 form, so going out loses nothing, while coming back can.
 */
#pragma once
// Game text is 8-bit Latin-1; terminals, files and browsers speak UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

inline void latin1_append_utf8(std::string& out, uint8_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else {
        // 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte and its low six into the
        // second.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

inline std::string latin1_to_utf8(std::string_view text) {
    std::string out;
    for (char c : text) latin1_append_utf8(out, static_cast<uint8_t>(c));
    return out;
}

// Characters beyond Latin-1, and broken sequences, become '?'.
inline std::string utf8_to_latin1(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<uint8_t>(text[i]);
        size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (length == 1 || i + length > text.size()) {
            out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        uint32_t code = b & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<uint8_t>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        out.push_back(valid && code < 0x100 ? static_cast<char>(code) : '?');
        // After a broken sequence only the lead byte is skipped, so 0xC3 0x41 gives '?' and then
        // 'A'.
        i += valid ? length : 1;
    }
    return out;
}
