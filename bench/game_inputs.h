#pragma once
// The inputs of the game benchmarks, made with the authoring kit's own packers
// into a scratch directory when the benchmark starts: a game with a large
// text bank, a game with a 2000-entry dictionary, and picture files of both
// formats with a 320 x 160 picture each and, in the second format, an
// animated one. All content comes from a fixed seed, so every run measures
// the same work.
#include <cstdint>
#include <string>
#include <vector>

struct TextGame {
    std::string path;
    uint32_t strings = 0;
    uint64_t characters = 0;  // of all strings together, as written
};

struct DictionaryGame {
    std::string path;
    uint32_t entries = 0;
    uint16_t synonym_table = 0;      // for A5
    uint16_t adjective_lists = 0;    // game address, for A0
    std::vector<std::string> words;  // typed words to look up: entries of every section, and misses
};

struct PictureGames {
    std::string format1_game, format1_pictures;  // picture 0 is 320 x 160
    std::string format2_game, format2_pictures;  // "scene" 320 x 160, "anim" with an animation
    uint16_t scene_name = 0;                     // game addresses of the two names
    uint16_t anim_name = 0;
};

struct GameInputs {
    std::string directory;
    TextGame text;
    DictionaryGame dictionary;
    PictureGames pictures;
    std::string error;  // empty when everything was made
};

// Makes every input under `directory`, which must exist.
GameInputs game_inputs_make(const std::string& directory);
