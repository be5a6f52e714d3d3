#include "shell/settings.h"

#include <cstddef>
#include <cstring>

#include "shell/platform.h"

ShellSettings settings;

namespace {

constexpr const char* LEFT_NAME = "GfxPositionLeft";
constexpr const char* TOP_NAME = "GfxPositionTop";
constexpr const char* GAMMA_NAME = "GfxGamma";
constexpr const char* ANIMATION_NAME = "Animation";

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

template <typename Unsigned>
void to_bytes(Unsigned value, uint8_t* bytes) {
    for (size_t k = 0; k < sizeof(Unsigned); ++k) bytes[k] = static_cast<uint8_t>(value >> (8 * k));
}

template <typename Unsigned>
Unsigned from_bytes(const uint8_t* bytes) {
    Unsigned value = 0;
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

}  // namespace

void settings_load() {
    SettingsOpen opened = platform_settings_open();
    if (opened == SETTINGS_UNAVAILABLE) return;
    if (opened == SETTINGS_CREATED) {
        settings.gfx_left = SETTINGS_FIRST_LEFT;
        settings.gfx_top = SETTINGS_FIRST_TOP;
        settings.gfx_gamma = double_from_bits(SETTINGS_FIRST_GAMMA_BITS);
        return;
    }
    read_dword(LEFT_NAME, &settings.gfx_left);
    read_dword(TOP_NAME, &settings.gfx_top);
    read_dword(ANIMATION_NAME, &settings.animation);
    uint8_t gamma[8];
    if (platform_settings_read(GAMMA_NAME, gamma, sizeof gamma))
        settings.gfx_gamma = double_from_bits(from_bytes<uint64_t>(gamma));
}

void settings_save() {
    write_dword(LEFT_NAME, settings.gfx_left);
    write_dword(TOP_NAME, settings.gfx_top);
    write_dword(ANIMATION_NAME, settings.animation);
    uint8_t gamma[8];
    to_bytes(bits_of_double(settings.gfx_gamma), gamma);
    platform_settings_write(GAMMA_NAME, SETTING_BINARY, gamma, sizeof gamma);
    platform_settings_close();
}

void settings_reset() { settings = ShellSettings{}; }
