#pragma once
// Reading and writing the authoring kit's source files: lines, escapes,
// numbers, and errors that name the line they come from.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A source reports its faults together, up to this many.
inline constexpr size_t SOURCE_ERROR_LIMIT = 20;

struct SourceError {
    int line = 0;  // 1-based; 0 when the fault belongs to no single line
    std::string message;  // the first fault
    std::vector<std::pair<int, std::string>> later;  // the faults after it, as lines and messages

    // Records a fault; false once SOURCE_ERROR_LIMIT are recorded, when reading should stop.
    bool add(int fault_line, std::string fault_message);
    size_t count() const { return message.empty() ? 0 : 1 + later.size(); }
};

// The lines of a text without their ends (LF or CR LF); a final line without
// an end counts.
std::vector<std::string_view> source_lines(std::string_view text);

std::string_view source_trim(std::string_view text);

// Letters, digits and "_", not starting with a digit.
bool source_is_identifier(std::string_view text);

// Decodes the escapes of one piece of source: "\s" is a space, "\xHH" the
// byte HH, and a backslash before any other punctuation is that character.
// Bytes are appended to `out`. False, with a message, for a bad escape or a
// byte above 0x7F (sources are 7-bit ASCII).
bool source_unescape(std::string_view piece, std::vector<uint8_t>& out, std::string& message);

// Writes bytes so that source_unescape reads them back. Characters in
// `special` get a backslash; spaces are written "\s" everywhere when
// `escape_every_space` is set, else only at the ends, where they would be
// trimmed away; other bytes outside printable ASCII become "\xHH".
std::string source_escape(const std::vector<uint8_t>& bytes, std::string_view special, bool escape_every_space);

// A number in decimal, "0x" hexadecimal or "$" hexadecimal, up to 32 bits.
bool source_parse_number(std::string_view text, uint32_t& value);

// "0x" and eight hex digits, or "0x" and the fewest digits when `short_form`.
std::string source_hex(uint32_t value, bool short_form = false);
