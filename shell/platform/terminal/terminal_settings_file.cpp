/*
 * Turns the settings text into a map of typed values and back. Parsing takes one line at a time,
 * splits it at the first equals sign and hands the right side to the reader its prefix selects;
 * one bad line rejects the whole text. Formatting walks the map, so the lines come out sorted by
 * name. Nothing is kept between calls, and the views passed around point into the caller's text,
 * which must stay alive until the parse returns.
 */
#include "shell/platform/terminal/terminal_settings_file.h"

#include <cstdio>

namespace {

constexpr std::string_view DWORD_PREFIX = "dword:";
constexpr std::string_view HEX_PREFIX = "hex:";
constexpr size_t VALUE_BYTES_LIMIT = 1024;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Exactly two digits are needed: "5c" gives 5 << 4 | 12 = 92, while "c" alone is refused.
bool hex_byte(std::string_view text, uint8_t* out) {
    if (text.size() != 2) return false;
    int high = hex_digit(text[0]), low = hex_digit(text[1]);
    if (high < 0 || low < 0) return false;
    *out = static_cast<uint8_t>(high << 4 | low);
    return true;
}

// Carriage return counts as a blank, so files with CRLF line ends parse too. Blanks alone give an
// empty view.
std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r";
    size_t start = text.find_first_not_of(blanks);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

bool valid_name(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// "00000032" adds up to 50 and is stored as the bytes 32 00 00 00, least significant first
// whatever the machine's byte order.
bool parse_dword(std::string_view digits, SettingValue* value) {
    if (digits.size() != 8) return false;
    uint32_t number = 0;
    for (char c : digits) {
        int d = hex_digit(c);
        if (d < 0) return false;
        number = number << 4 | static_cast<uint32_t>(d);
    }
    value->kind = SETTING_DWORD;
    value->bytes = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number >> 16),
                    static_cast<uint8_t>(number >> 24)};
    return true;
}

// An empty list is a valid value of no bytes. Blanks around each byte are allowed, but a trailing
// comma leaves an empty last piece, which hex_byte refuses.
bool parse_hex(std::string_view list, SettingValue* value) {
    value->kind = SETTING_BINARY;
    value->bytes.clear();
    if (list.empty()) return true;
    for (;;) {
        size_t comma = list.find(',');
        uint8_t byte = 0;
        // The limit is tested before the push, so 1024 bytes are accepted and one more fails the
        // value.
        if (!hex_byte(trimmed(list.substr(0, comma)), &byte) || value->bytes.size() == VALUE_BYTES_LIMIT) return false;
        value->bytes.push_back(byte);
        if (comma == std::string_view::npos) return true;
        list.remove_prefix(comma + 1);
    }
}

// A name that comes twice keeps its later value.
bool parse_line(std::string_view line, SettingValues* out) {
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    std::string_view name = trimmed(line.substr(0, equals));
    std::string_view typed = trimmed(line.substr(equals + 1));
    if (!valid_name(name)) return false;
    SettingValue value;
    bool parsed = typed.starts_with(DWORD_PREFIX) ? parse_dword(typed.substr(DWORD_PREFIX.size()), &value)
                  : typed.starts_with(HEX_PREFIX) ? parse_hex(typed.substr(HEX_PREFIX.size()), &value)
                                                  : false;
    if (!parsed) return false;
    (*out)[std::string(name)] = std::move(value);
    return true;
}

}  // namespace

bool terminal_settings_parse(std::string_view text, SettingValues* out) {
    out->clear();
    if (text.size() > SETTINGS_FILE_LIMIT) return false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        // The last line may lack its newline; then all the rest is removed, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == '#') continue;
        if (!parse_line(line, out)) {
            out->clear();
            return false;
        }
    }
    return true;
}

std::string terminal_settings_format(const SettingValues& values) {
    std::string text =
        "# Ombrice's settings, written when it closes.\n"
        "# Name=dword:8 hex digits, or Name=hex:bytes (least significant first).\n";
    char piece[16];
    for (const auto& [name, value] : values) {
        text += name;
        // A DWORD that does not hold four bytes is written as hex, so its bytes are kept but it
        // comes back as binary.
        if (value.kind == SETTING_DWORD && value.bytes.size() == 4) {
            uint32_t number = static_cast<uint32_t>(value.bytes[0]) | static_cast<uint32_t>(value.bytes[1]) << 8 |
                              static_cast<uint32_t>(value.bytes[2]) << 16 | static_cast<uint32_t>(value.bytes[3]) << 24;
            std::snprintf(piece, sizeof piece, "%08x", number);
            text += "=dword:";
            text += piece;
        } else {
            text += "=hex:";
            for (size_t k = 0; k < value.bytes.size(); ++k) {
                std::snprintf(piece, sizeof piece, k ? ",%02x" : "%02x", value.bytes[k]);
                text += piece;
            }
        }
        text += '\n';
    }
    return text;
}

// A relative XDG_CONFIG_HOME is passed over, since it would make the file depend on the current
// folder.
std::string terminal_settings_path(const char* xdg_config_home, const char* home) {
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') return std::string(xdg_config_home) + "/ombrice/settings";
    if (home != nullptr && home[0] != 0) return std::string(home) + "/.config/ombrice/settings";
    return {};
}
