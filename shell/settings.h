#pragma once
// The settings kept between runs: where the picture window was left and the
// gamma of picture colours. Read once at start-up, written once at shutdown.
#include <cstdint>

struct ShellSettings {
    int32_t gfx_left = 0;    // "GfxPositionLeft", DWORD
    int32_t gfx_top = 0;     // "GfxPositionTop", DWORD
    double gfx_gamma = 1.0;  // "GfxGamma", 8 bytes: the double, least significant byte first
    int32_t animation = 1;   // "Animation", DWORD: 0 shows animated pictures still
};

extern ShellSettings settings;

// Values a newly created store starts with.
inline constexpr int32_t SETTINGS_FIRST_LEFT = 50;
inline constexpr int32_t SETTINGS_FIRST_TOP = 30;
inline constexpr uint64_t SETTINGS_FIRST_GAMMA_BITS = 0x3FF028F5C28F5C29;  // 1.01

// Opens the store and reads the values. A new store gives the first-run
// values; a missing value or an unopenable store leaves the field as it was.
void settings_load();

// Writes the values and closes the store; failures are silent.
void settings_save();

// The fields back to their initial values (tests).
void settings_reset();
