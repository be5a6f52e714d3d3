#pragma once
// The authoring side of hint files: an indented outline, as a game's author
// writes it, compiled into a hint file, and a loaded tree written back as an
// outline. Used by ombtool; the player never calls these. docs/hints.md
// describes the outline.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hints/hint_tree.h"
#include "tools/source_text.h"

struct HintCompileResult {
    bool ok;
    unsigned line;       // where the fault is; 0 when it concerns the whole outline
    std::string reason;  // empty when ok
    uint16_t nodes;      // the top menu, every sub-menu and every hint list
    uint16_t hints;      // entries of hint lists
    size_t text_bytes;   // text area the file needs
    // The faults after the first, as lines and reasons; an outline reports up
    // to SOURCE_ERROR_LIMIT in all, as the other sources do, and stops at a full table.
    std::vector<std::pair<int, std::string>> later;
};

// Compiles an outline into the bytes of a hint file (`file` is replaced).
HintCompileResult hint_compile_outline(std::string_view outline, std::vector<uint8_t>& file);

struct HintOutlineNotes {
    uint16_t unreachable;  // nodes no menu leads to, left out of the outline
    uint16_t shared;       // nodes that more than one entry leads to, written under each
    bool cut_short;        // shared sub-menus repeated so often that writing stopped
};

// Appends the tree, from the top menu down, to `out` in outline form; an
// outline compiled from it gives the same menus.
HintOutlineNotes hint_write_outline(const HintTree& tree, std::string& out);
