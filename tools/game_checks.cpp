/*
 * Scans a game's code for the strings and instruction words that decide how its hint command
 * behaves, and turns the findings into warnings. game_check makes two passes: one over each byte
 * offset for marker strings, in version 4 only, and one over 16-bit words for the service trap and
 * for hint codes put into D5. Its GameChecks record is all that the later functions need; they do
 * not go back to the code. The word pass does not follow the flow of control, so data that looks
 * like one of these instructions counts as one.
 */
#include "tools/game_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/services.h"
#include "game/variants.h"
#include "vm/dispatch.h"
#include "tools/game_file.h"

namespace {

// The low byte alone is not enough, since an ordinary data word can share it; the whole word must
// also be a service trap.
bool is_service_word(uint8_t high, uint8_t low, uint8_t service) {
    return low == service && vm_is_service_trap(static_cast<uint16_t>(high << 8 | low));
}

bool is_hint_code(uint16_t code, int variant) {
    for (int column = 0; column < GAME_HINT_COLUMNS; ++column)
        if (GAME_COMMAND_CODES[variant][column] == code) return true;
    return false;
}

bool is_any_hint_code(uint16_t code) {
    for (int variant = 0; variant < 4; ++variant)
        if (is_hint_code(code, variant)) return true;
    return false;
}

// The marker that the zero-terminated string at `offset` is, or -1.
int marker_at(const uint8_t* code, uint32_t code_size, uint32_t offset) {
    for (int variant = 0; variant < 4; ++variant) {
        size_t length = std::strlen(GAME_MARKERS[variant]);
        // Past the code the memory is zeros (or absent, in version 4).
        if (offset + length > code_size) continue;
        if (std::memcmp(code + offset, GAME_MARKERS[variant], length) != 0) continue;
        // A longer string that merely begins with a marker is no match. A marker that ends exactly
        // with the code passes here, and game_check then decides by the memory size whether a zero
        // follows it.
        if (offset + length < code_size && code[offset + length] != 0) continue;
        return variant;
    }
    return -1;
}

std::string quoted_marker(int variant) { return std::string("\"") + GAME_MARKERS[variant] + "\""; }

// Pads to at least four digits: 26 gives 0x001A, and larger values simply grow wider.
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

}  // namespace

GameChecks game_check(const uint8_t* code, uint32_t code_size, uint8_t version) {
    GameChecks checks;
    checks.version = version;
    checks.memory_size = game_file_memory_size(version, code_size);
    const uint32_t limit = game_marker_search_end(checks.memory_size);
    // Only version-4 games ask for the numbers that the marker picks.
    for (uint32_t offset = 0; version == 4 && offset < code_size; ++offset) {
        // Strings need no alignment, so odd offsets are tried too.
        int variant = marker_at(code, code_size, offset);
        if (variant < 0) continue;
        // A marker ending the image exactly has no zero after it in memory.
        bool terminated = offset + std::strlen(GAME_MARKERS[variant]) < checks.memory_size;
        // The first marker that meets both conditions fixes the variant; later ones cannot replace
        // it.
        if (checks.variant < 0 && offset < limit && terminated) {
            checks.variant = variant;
            checks.marker_offset = offset;
        } else if (variant != checks.variant) {
            // A repeat of the marker already found is not listed, as it changes nothing. While
            // none is found checks.variant is -1, so a rejected marker always lands here.
            checks.unseen.push_back({offset, variant});
        }
    }
    const auto command_request = static_cast<uint8_t>(game_service_number("COMMAND_REQUEST"));
    // Instructions start at even addresses, so the scan goes by words, and an odd last byte is not
    // read.
    for (uint32_t offset = 0; offset + 1 < code_size; offset += 2) {
        uint8_t high = code[offset], low = code[offset + 1];
        if (is_service_word(high, low, command_request)) checks.uses_command_request = true;
        uint16_t value = 0;
        bool loads_d5 = false;
        if (high == 0x3A && low == 0x3C && offset + 3 < code_size) {  // move.w #imm,d5
            value = static_cast<uint16_t>(code[offset + 2] << 8 | code[offset + 3]);
            loads_d5 = true;
        } else if (high == 0x7A) {  // moveq #imm,d5
            value = low;
            // moveq extends the sign of its byte: 0xFF would put 0xFFFF in the low word of D5, not
            // 255. Only 0 to 127 arrive as written.
            loads_d5 = low < 0x80;
        }
        // Each code is kept once, in the order of its first appearance, so it gets at most one
        // warning later.
        if (loads_d5 && is_any_hint_code(value) &&
            std::find(checks.hint_codes.begin(), checks.hint_codes.end(), value) == checks.hint_codes.end())
            checks.hint_codes.push_back(value);
    }
    if (checks.version < 4) checks.uses_command_request = false;  // a read-character service there
    return checks;
}

// The -1 for "none found" must not reach GAME_COMMAND_CODES or GAME_MARKERS as an index, so
// callers go through here.
int game_checks_effective_variant(const GameChecks& checks) { return checks.variant < 0 ? 0 : checks.variant; }

std::vector<uint16_t> game_checks_working_hint_codes(const GameChecks& checks) {
    std::vector<uint16_t> working;
    // A code loaded into D5 counts for nothing if the game never makes the command request.
    if (!checks.uses_command_request) return working;
    for (uint16_t code : checks.hint_codes)
        if (is_hint_code(code, game_checks_effective_variant(checks))) working.push_back(code);
    return working;
}

std::vector<std::string> game_check_warnings(const GameChecks& checks, bool has_hint_file) {
    std::vector<std::string> warnings;
    const uint32_t searched = game_marker_search_end(checks.memory_size);
    for (const MarkerFound& m : checks.unseen) {
        std::string where = "marker " + quoted_marker(m.variant) + " at " + hex(m.offset) + " is not seen: ";
        // A marker goes unseen either because one at a lower offset has already named the game, or
        // because it lies too near the end of memory. The message gives the reason that applies.
        if (checks.variant >= 0 && checks.marker_offset < m.offset)
            warnings.push_back(where + "the marker " + quoted_marker(checks.variant) + " at " +
                               hex(checks.marker_offset) + " comes first and names the game");
        else
            warnings.push_back(where + "identification searches offsets below " + hex(searched) +
                               "; put at least one byte after it (\".even\" after \".asciz\")");
    }
    if (checks.memory_size % 2)
        warnings.push_back("the memory image is " + std::to_string(checks.memory_size) +
                           " bytes, an odd size; end the program with \".even\"");
    // What follows concerns hints only, so a game without the request stops here with its marker
    // and size warnings.
    if (!checks.uses_command_request) return warnings;
    int variant = game_checks_effective_variant(checks);
    std::string identity = checks.variant < 0 ? "no marker is found, so the game takes the numbers of " +
                                                    quoted_marker(0) + " games"
                                              : "the game is identified by " + quoted_marker(variant);
    for (uint16_t code : checks.hint_codes) {
        if (is_hint_code(code, variant)) continue;
        // Several variants may share a code, so all owners are named. There is at least one,
        // because game_check records only codes that some variant has.
        std::string owners;
        for (int v = 0; v < 4; ++v)
            if (is_hint_code(code, v)) owners += (owners.empty() ? "" : " or ") + quoted_marker(v);
        warnings.push_back("hint code " + std::to_string(code) + " is that of " + owners + " games, but " + identity +
                           " (its hint codes: " + std::to_string(GAME_COMMAND_CODES[variant][0]) + ", " +
                           std::to_string(GAME_COMMAND_CODES[variant][1]) +
                           "); the hint command would print nothing");
    }
    // The missing file matters only if some code would work; codes of other variants were reported
    // in the loop above.
    if (!has_hint_file && !game_checks_working_hint_codes(checks).empty())
        warnings.push_back("the game asks for hints but there is no hint file beside it; "
                           "players will see \"[Hints are not available.]\"");
    return warnings;
}
