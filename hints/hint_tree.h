#pragma once
// The game's hint file, loaded into a fixed-size tree, and the hint menu.
//
// A hint file is "OmHt", a node count, then the node records in order; node 0
// is the top menu. All numbers are little-endian 16-bit. A node record holds
// its entry count, its type, the entries' texts (each a length and that many
// bytes, the last one a zero), for a category menu the node number each entry
// leads to, and the parent's node number (HINT_NO_PARENT for the top).
#include <cstddef>
#include <cstdint>

inline constexpr uint16_t HINT_MAX_NODES = 260;
inline constexpr uint16_t HINT_MAX_ENTRIES = 25;  // per category menu
inline constexpr size_t HINT_TEXT_SIZE = 30000;   // all texts of all nodes
inline constexpr uint16_t HINT_NO_PARENT = 65535;

inline constexpr uint16_t HINT_CATEGORY_MENU = 1;
inline constexpr uint16_t HINT_HINT_LIST = 2;

struct HintNode {
    uint16_t count;  // entries
    uint16_t type;   // HINT_CATEGORY_MENU or HINT_HINT_LIST
    // The node's first text; text i follows the terminating zero of text i - 1.
    const char* texts;
    uint16_t children[HINT_MAX_ENTRIES];  // category menus: each entry's node
    uint16_t parent;
};

struct HintTree {
    HintNode* nodes;     // HINT_MAX_NODES records, or nullptr when absent
    char* text;          // HINT_TEXT_SIZE bytes, or nullptr when absent
    uint16_t node_count;
    uint16_t text_used;  // bytes of the text area that hold texts
};

// Reads the hint file; afterwards the tree exists or is absent. A file that
// is not a well-formed hint file leaves the game without hints.
void hint_load_file(const char* path);

// The loaded tree, or nullptr when the game has no hints.
const HintTree* hint_loaded_tree();

// Runs the menu of one node: 0 back to the parent, 1 the player ended the hints.
int hint_run_menu(const HintTree* tree, uint16_t node);

// Frees the tree and its text.
void hint_release();

// Lets the game's loader load and release the hint file and its hint command
// show the hints (game/companion_hooks.h); called once at start-up, before
// the first game loads.
void hint_attach_to_game();

// Answers of hint_read_choice other than a number.
inline constexpr int16_t HINT_CHOICE_STOP = -1;  // the host is abandoning the game
inline constexpr int16_t HINT_CHOICE_END = -2;
inline constexpr int16_t HINT_CHOICE_NEXT = -3;
inline constexpr int16_t HINT_CHOICE_PARENT = -4;

// Prints ">>", flushes and reads one answer line: 0 to 99 for a number,
// one of the HINT_CHOICE_ values for E, N, P or a stop, 0 for anything else.
int16_t hint_read_choice();

// Prints k in decimal through host_put_char.
void hint_print_number(uint16_t k);

// Prints a zero-terminated text through host_put_char; returns its length.
size_t hint_print_text(const char* text);
