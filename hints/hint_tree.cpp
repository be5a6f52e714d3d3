#include <cstdio>

#include "game/file_open.h"
#include "hints/hint_file.h"

namespace {

// The one hint tree of the loaded game; both areas absent when it has none.
HintTree hint_tree;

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
