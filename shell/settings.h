#pragma once
// The settings kept between runs: where the picture window was left and the
// gamma of picture colours, how the picture is shown and the console's font.
// Read once at start-up, written once at shutdown.
#include <cstdint>

inline constexpr int32_t FONT_FACE_CHARS = 32;  // a face name, terminator included

struct ShellSettings {
    int32_t gfx_left = 0;    // "GfxPositionLeft", DWORD
    int32_t gfx_top = 0;     // "GfxPositionTop", DWORD
    double gfx_gamma = 1.0;  // "GfxGamma", 8 bytes: the double, least significant byte first
    int32_t animation = 1;   // "Animation", DWORD: 0 shows animated pictures still
    int32_t diagnostics = 0; // "Diagnostics", DWORD: 1 shows the core's fault reports (the window players)
    int32_t picture_pane = 1;  // "PicturePane", DWORD: 0 shows the picture in the floating, draggable window
    // The console's font as the player chose it (the window players); kept only once chosen.
    wchar_t font_face[FONT_FACE_CHARS] = {};  // "FontFace", text; empty: the front-end's own
    int32_t font_size = 0;                    // "FontSize", DWORD, points; 0: the front-end's own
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

// Writes the picture's place at once, for a front-end whose menu turns it
// over while the store is open.
void settings_write_picture_pane();

// The fields back to their initial values (tests).
void settings_reset();
