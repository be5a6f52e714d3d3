#pragma once
// The one loaded game: its memory image, text banks, dictionary, restart copy
// and undo store, and the operations that load, restart and release it.
#include <cstdint>

inline constexpr uint32_t GAME_HEADER_SIZE = 42;
inline constexpr uint32_t STRING_BLOCK_SIZE = 65280;

enum LoadResult : uint8_t { LOAD_FAILED = 0, LOAD_OK = 1, LOAD_OK_WITH_PICTURES = 2 };

struct UndoRegisters {
    uint8_t data_regs[8][4];
    uint8_t address_regs[8][4];
    uint32_t instruction_count;
    uint32_t pc;
};

struct GameImage {
    uint8_t version;
    uint8_t* memory;          // memory_size bytes, followed by a few spare zero bytes
    uint32_t memory_size;
    uint32_t code_size;
    uint8_t* string_bank1_first;   // up to STRING_BLOCK_SIZE bytes
    uint8_t* string_bank1_second;  // the rest of bank 1, or nullptr
    uint32_t string1_size;
    uint8_t* string_bank2;
    uint32_t string2_size;
    bool has_dictionary;
    uint8_t* dictionary;
    uint32_t dictionary_size;
    uint32_t decode_table_offset;  // text position of the decode table
    const uint8_t* decode_table;   // the table inside the block where it starts
    uint32_t decode_table_room;    // bytes from the table's start to the end of that block
    uint32_t undo_size;
    uint32_t undo_checkpoint_pc;
    uint8_t* restart_copy;

    // Undo store: two snapshots that trade roles at every checkpoint.
    uint8_t* undo_memory[2];
    UndoRegisters undo_registers[2];
    uint8_t undo_older;  // index of the older snapshot in the pairs above
    bool undo_available;
    bool snapshot_taken;

    // The one allocation of the loaded game that every buffer above lives in;
    // nullptr when the buffers belong to someone else (tests) or nothing is loaded.
    uint8_t* storage;
};

extern GameImage game;

// Paths are UTF-8 file names; nullptr means absent. A null game_path restarts
// the loaded game. The picture and hint files are opened and released through
// the hooks of game/companion_hooks.h.
uint8_t game_load(const char* game_path, const char* picture_path, const char* hint_path);
void game_unload();

// Gives the machine the game's memory, version and checkpoint, and the game
// layer's hooks (game_load does it; so do tests that lay out an image by hand).
void game_attach_machine();

// After LOAD_FAILED: why, in one line without the file name ("cannot open: ...",
// "not a game file (...)", "truncated: ..."); "" after a success.
const char* game_load_error();

