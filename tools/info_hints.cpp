// ombtool info for .hnt files: the tree printed back as an outline, with a
// summary and any oddities as comments, so the output compiles again.
#include <string>

#include "hints/hint_file.h"
#include "tools/file_info.h"
#include "tools/hint_outline.h"

// Faults go to stderr with status 1 before anything reaches `out`. Once the tree is allocated,
// each later return frees it first.
int info_hint_file(const char* path, const uint8_t* bytes, size_t size, std::FILE* out) {
    HintTree tree;
    if (!hint_tree_allocate(tree)) {
        std::fprintf(stderr, "ombtool info: %s: out of memory\n", path);
        return 1;
    }
    HintReader reader{nullptr, bytes, size, 0};
    HintFileResult result = hint_read_tree(reader, tree);
    if (result.fault != HINT_FILE_OK) {
        std::fprintf(stderr, "ombtool info: %s: %s (node %u); the player gives no hints with it\n", path,
                     hint_fault_text(result.fault), unsigned{result.node});
        hint_tree_free(tree);
        return 1;
    }

    // Anything that is not a category menu counts as a hint list, and only the lists' counts add
    // to `hints`. The loop covers unreachable nodes too, so these totals can exceed what the
    // outline shows.
    unsigned menus = 0, hints = 0;
    for (uint16_t i = 0; i < tree.node_count; ++i) {
        if (tree.nodes[i].type == HINT_CATEGORY_MENU) ++menus;
        else hints += tree.nodes[i].count;
    }
    std::fprintf(out, "# %s: hint file, %u menus and %u hint lists, %u hints, %u of %zu bytes of text\n", path,
                 menus, tree.node_count - menus, hints, unsigned{tree.text_used}, HINT_TEXT_SIZE);
    // The outline is built whole in memory because its notes are known only afterwards; they
    // therefore follow the text they describe.
    std::string outline;
    HintOutlineNotes notes = hint_write_outline(tree, outline);
    std::fwrite(outline.data(), 1, outline.size(), out);
    if (notes.cut_short)
        std::fprintf(out, "# The outline stops here: sub-menus shared between menus repeat too often.\n");
    if (notes.shared)
        std::fprintf(out, "# %u sub-menus are reached from more than one menu and are written under each.\n",
                     unsigned{notes.shared});
    if (notes.unreachable)
        std::fprintf(out, "# %u nodes are reached from no menu and are left out.\n", unsigned{notes.unreachable});
    // The reader's position is where the tree ended: in a file of 1000 bytes with the position at
    // 990, 10 bytes are reported.
    if (reader.position < size)
        std::fprintf(out, "# %zu bytes after the last node are ignored.\n", size - reader.position);
    hint_tree_free(tree);
    return 0;
}
