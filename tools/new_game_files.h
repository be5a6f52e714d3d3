#pragma once
// The files that `ombtool new` writes: the one-room example of the guide, its
// painted pictures and a CMakeLists.txt, built into ombtool from games/oneroom.
#include <cstddef>

struct NewGameFile {
    const char* name;  // relative path; "attic" in a name stands for the game's name
    const unsigned char* bytes;
    size_t size;
};

extern const NewGameFile NEW_GAME_FILES[];
extern const size_t NEW_GAME_FILE_COUNT;
