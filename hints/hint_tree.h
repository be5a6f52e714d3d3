#pragma once
// The game's hint file, loaded into a fixed-size tree, and the hint menu.
#include <cstdint>

struct HintTree;

// Reads the hint file; afterwards the tree exists or is absent.
void hint_load_file(const char* path);

// The loaded tree, or nullptr when the game has no hints.
const HintTree* hint_loaded_tree();

// Runs the menu of one node: 0 back to the parent, 1 the player ended the hints.
int hint_run_menu(const HintTree* tree, uint16_t node);

// Frees the tree and its text.
void hint_release();
