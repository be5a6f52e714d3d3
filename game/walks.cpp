#include "game/walks.h"

#include "game/dictionary_format.h"
#include "game/image.h"
#include "game/memory_access.h"

uint8_t game_memory_reader(uint16_t position) { return game_peek(position); }

uint8_t game_dictionary_byte(uint16_t position) {
    if (!game.has_dictionary) return game_peek(position);
    return position < game.dictionary_size ? game.dictionary[position] : DICTIONARY_END;
}

bool game_string_end(uint8_t byte) { return byte == 0; }
bool game_word_end(uint8_t byte) { return (byte & DICTIONARY_LAST_CHARACTER) != 0; }

namespace {

// Past one run; false when none ends within a whole round of the space.
bool skip_one(GameByteReader read, GameRunEnd ends, uint16_t& position, uint32_t& steps) {
    for (uint32_t i = 0; i < ADDRESS_SPACE_16; ++i) {
        uint8_t byte = read(position++);
        ++steps;
        if (ends(byte)) return true;
    }
    return false;
}

}  // namespace

bool game_skip_runs(GameByteReader read, GameRunEnd ends, uint16_t& position, uint32_t count) {
    uint16_t at = position;
    uint32_t steps = 0;
    bool shortened = false;
    while (count > 0) {
        if (!skip_one(read, ends, at, steps)) return false;
        --count;
        if (!shortened && count > 0 && steps >= ADDRESS_SPACE_16) {
            // Just past a run end, a whole round of the space passes every end
            // once and comes back here, so full rounds can be left out.
            uint32_t ends_per_round = 0;
            for (uint32_t i = 0; i < ADDRESS_SPACE_16; ++i) {
                if (ends(read(static_cast<uint16_t>(at + i)))) ++ends_per_round;
            }
            count %= ends_per_round;
            shortened = true;
        }
    }
    position = at;
    return true;
}
