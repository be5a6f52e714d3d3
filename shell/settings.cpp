/*
 * Carries one global settings record to and from the platform's store. settings_load opens the
 * store and leaves it open, so that a single value can be written during the run; settings_save
 * writes the record and closes the store, so it belongs at the end. Numbers and text travel as
 * bytes with the least significant first, whatever the machine's own order. A value that can't be
 * read leaves its field as it was.
 */
#include "shell/settings.h"

#include <cstddef>
#include <cstring>

#include "shell/platform.h"

ShellSettings settings;

namespace {

// These names are the keys in the store: after a rename, a value saved under the old name is no
// longer found.
constexpr const char* LEFT_NAME = "GfxPositionLeft";
constexpr const char* TOP_NAME = "GfxPositionTop";
constexpr const char* GAMMA_NAME = "GfxGamma";
constexpr const char* ANIMATION_NAME = "Animation";
constexpr const char* DIAGNOSTICS_NAME = "Diagnostics";
constexpr const char* PICTURE_PANE_NAME = "PicturePane";
constexpr const char* FONT_FACE_NAME = "FontFace";
constexpr const char* FONT_SIZE_NAME = "FontSize";
// The Windows store refuses to read values over its LARGEST_VALUE of 64 bytes, so a longer face
// needs that raised too.
constexpr uint32_t FONT_FACE_BYTES = 2 * FONT_FACE_CHARS;  // UTF-16

// The double's bits, both ways (a copy rather than std::bit_cast, which not
// every standard library of the players' compilers has yet).
double double_from_bits(uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint64_t bits_of_double(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// For example, 0x01020304 becomes the bytes 04 03 02 01.
template <typename Unsigned>
void to_bytes(Unsigned value, uint8_t* bytes) {
    for (size_t k = 0; k < sizeof(Unsigned); ++k) bytes[k] = static_cast<uint8_t>(value >> (8 * k));
}

template <typename Unsigned>
Unsigned from_bytes(const uint8_t* bytes) {
    Unsigned value = 0;
    // The cast comes before the shift, because a byte promoted to int could not be shifted by up
    // to 56 bits.
    for (size_t k = 0; k < sizeof(Unsigned); ++k) value |= static_cast<Unsigned>(bytes[k]) << (8 * k);
    return value;
}

void read_dword(const char* name, int32_t* field) {
    uint8_t bytes[4];
    if (platform_settings_read(name, bytes, sizeof bytes)) *field = static_cast<int32_t>(from_bytes<uint32_t>(bytes));
}

void write_dword(const char* name, int32_t value) {
    uint8_t bytes[4];
    to_bytes(static_cast<uint32_t>(value), bytes);
    platform_settings_write(name, SETTING_DWORD, bytes, sizeof bytes);
}

// Text values are UTF-16 code units, least significant byte first, padded with zeros.
void read_text(const char* name, wchar_t* field, int32_t capacity) {
    uint8_t bytes[FONT_FACE_BYTES];
    // The buffer has one fixed size, so a field of another capacity is left alone, not partly
    // filled.
    if (capacity != FONT_FACE_CHARS || !platform_settings_read(name, bytes, sizeof bytes)) return;
    for (int32_t k = 0; k < capacity; ++k) field[k] = static_cast<wchar_t>(bytes[2 * k] | bytes[2 * k + 1] << 8);
    // The stored text may fill the whole field without a terminator, so one is forced.
    field[capacity - 1] = 0;
}

void write_text(const char* name, const wchar_t* field, int32_t capacity) {
    uint8_t bytes[FONT_FACE_BYTES] = {};
    // Stops one unit short of FONT_FACE_CHARS, so the zeroed buffer always ends in a terminator.
    for (int32_t k = 0; k < capacity && k < FONT_FACE_CHARS - 1 && field[k] != 0; ++k) {
        const auto unit = static_cast<uint16_t>(field[k]);
        bytes[2 * k] = static_cast<uint8_t>(unit);
        bytes[2 * k + 1] = static_cast<uint8_t>(unit >> 8);
    }
    platform_settings_write(name, SETTING_TEXT, bytes, sizeof bytes);
}

}  // namespace

void settings_load() {
    SettingsOpen opened = platform_settings_open();
    if (opened == SETTINGS_UNAVAILABLE) return;
    // A new store has nothing to read: position and gamma take their first-run values, and the
    // other fields keep what they hold.
    if (opened == SETTINGS_CREATED) {
        settings.gfx_left = SETTINGS_FIRST_LEFT;
        settings.gfx_top = SETTINGS_FIRST_TOP;
        settings.gfx_gamma = double_from_bits(SETTINGS_FIRST_GAMMA_BITS);
        return;
    }
    read_dword(LEFT_NAME, &settings.gfx_left);
    read_dword(TOP_NAME, &settings.gfx_top);
    read_dword(ANIMATION_NAME, &settings.animation);
    read_dword(DIAGNOSTICS_NAME, &settings.diagnostics);
    read_dword(PICTURE_PANE_NAME, &settings.picture_pane);
    read_dword(FONT_SIZE_NAME, &settings.font_size);
    read_text(FONT_FACE_NAME, settings.font_face, FONT_FACE_CHARS);
    uint8_t gamma[8];
    if (platform_settings_read(GAMMA_NAME, gamma, sizeof gamma))
        settings.gfx_gamma = double_from_bits(from_bytes<uint64_t>(gamma));
}

void settings_save() {
    write_dword(LEFT_NAME, settings.gfx_left);
    write_dword(TOP_NAME, settings.gfx_top);
    write_dword(ANIMATION_NAME, settings.animation);
    write_dword(DIAGNOSTICS_NAME, settings.diagnostics);
    write_dword(PICTURE_PANE_NAME, settings.picture_pane);
    // Nothing is kept for a font never chosen, so that a front-end without a choice stores none.
    if (settings.font_size > 0) {
        write_text(FONT_FACE_NAME, settings.font_face, FONT_FACE_CHARS);
        write_dword(FONT_SIZE_NAME, settings.font_size);
    }
    uint8_t gamma[8];
    to_bytes(bits_of_double(settings.gfx_gamma), gamma);
    platform_settings_write(GAMMA_NAME, SETTING_BINARY, gamma, sizeof gamma);
    // On Windows, writes after this are dropped until settings_load opens the store again.
    platform_settings_close();
}

// Takes effect only while the store is open, between settings_load and settings_save.
void settings_write_picture_pane() { write_dword(PICTURE_PANE_NAME, settings.picture_pane); }

// Resets the record in memory only; stored values stay until the next save.
void settings_reset() { settings = ShellSettings{}; }
