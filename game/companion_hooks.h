#pragma once
// The picture and hint files that come with a game belong to the layers above
// the game (pictures/, hints/). The loader opens and releases them, and the
// services reach them, only through these two tables, which those layers fill
// once at start-up (pic_attach_to_game, hint_attach_to_game) before the first
// game loads. Until then a game plays without pictures or hints.
#include <cstdint>

struct PictureHooks {
    // Opens the picture file (path may be null) for a game of `game_version`;
    // true when pictures are available.
    bool (*open)(const char* path, uint8_t game_version);
    // Whether a picture file is in use.
    bool (*available)();
    // Frees everything the picture file holds; harmless with nothing open.
    void (*release)();
    // Releases, and puts the animation state back to its program start.
    void (*reset)();
};

struct HintHooks {
    // Reads the hint file; afterwards the game has hints or none.
    void (*load)(const char* path);
    // Frees the hints; harmless when there are none.
    void (*release)();
    // The game's hint command: shows the hints (the host's own way, or the
    // menu in the game's text). False when the game has no hints.
    bool (*show)();
};

extern PictureHooks game_picture_hooks;
extern HintHooks game_hint_hooks;
