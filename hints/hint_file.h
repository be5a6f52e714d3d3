#pragma once
// Reading a hint file into a HintTree, from an open file (the player) or from
// bytes in memory (ombtool). Every count and number in the file is checked
// before it is used, so no file can make the reader step outside the tree.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "hints/hint_tree.h"

// Where the bytes come from: the file when it is set, else the byte range.
struct HintReader {
    std::FILE* file;
    const uint8_t* bytes;
    size_t size;
    size_t position;
};

enum HintFault : uint8_t {
    HINT_FILE_OK = 0,
    HINT_FAULT_MAGIC,        // shorter than 4 bytes or not "OmHt"
    HINT_FAULT_TRUNCATED,    // ends inside a record
    HINT_FAULT_NODE_COUNT,   // no nodes, or more than HINT_MAX_NODES
    HINT_FAULT_TYPE,         // neither a category menu nor a hint list
    HINT_FAULT_ENTRY_COUNT,  // a category menu of more than HINT_MAX_ENTRIES
    HINT_FAULT_TEXT_FULL,    // more than HINT_TEXT_SIZE bytes of text
    HINT_FAULT_CHILD,        // an entry leads to a node the file does not hold
    HINT_FAULT_PARENT,       // a parent the file does not hold
    HINT_FAULT_CYCLE,        // a menu leads back into itself
};

struct HintFileResult {
    HintFault fault;
    uint16_t node;  // the node where the fault was found
};

// Gives the tree its node array and text area (nothing else is allocated while
// reading); false, with both absent, when memory runs out.
bool hint_tree_allocate(HintTree& tree);
void hint_tree_free(HintTree& tree);

// Reads a whole hint file into an allocated tree. On a fault the tree's
// contents are meaningless and its node count is 0.
HintFileResult hint_read_tree(HintReader& reader, HintTree& tree);

// One line saying what is wrong, for the authoring tools.
const char* hint_fault_text(HintFault fault);

// The text after `text`, or "" when none follows inside the used text area.
const char* hint_next_text(const HintTree& tree, const char* text);

// Text `index` of a node, found by skipping the texts before it; stays inside
// the used text area whatever the tree holds ("" past its end).
const char* hint_entry_text(const HintTree& tree, const HintNode& node, uint16_t index);
