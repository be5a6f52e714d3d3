#include <cstdio>

#include "game/companion_hooks.h"
#include "game/file_open.h"
#include "game/host.h"
#include "hints/hint_file.h"

namespace {

// The one hint tree of the loaded game; both areas absent when it has none.
HintTree hint_tree;

// The game's hint command: the host may show the hints its own way; otherwise
// the menu runs in the game's text.
bool show_hints() {
    const HintTree* tree = hint_loaded_tree();
    if (!tree) return false;
    if (host_show_hints(tree) == 0) hint_run_menu(tree, 0);
    return true;
}

}  // namespace

void hint_load_file(const char* path) {
    hint_release();
    // Something other than a file here (a FIFO would wait for ever) means no hints.
    std::FILE* file = open_regular_file_utf8(path);
    if (!file) return;
    if (hint_tree_allocate(hint_tree)) {
        HintReader reader{file, nullptr, 0, 0};
        // A file that fails any check gives no hints at all: half a tree could
        // hold entries that lead nowhere.
        if (hint_read_tree(reader, hint_tree).fault != HINT_FILE_OK) hint_tree_free(hint_tree);
    }
    std::fclose(file);
}

const HintTree* hint_loaded_tree() { return hint_tree.nodes ? &hint_tree : nullptr; }

void hint_release() { hint_tree_free(hint_tree); }

void hint_attach_to_game() { game_hint_hooks = {hint_load_file, hint_release, show_hints}; }
