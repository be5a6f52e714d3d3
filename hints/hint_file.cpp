#include "hints/hint_file.h"

#include <cstring>
#include <new>

#include "vm/byte_order.h"

namespace {

bool read_bytes(HintReader& reader, void* out, size_t count) {
    if (reader.file) return std::fread(out, 1, count, reader.file) == count;
    if (count > reader.size - reader.position) return false;
    std::memcpy(out, reader.bytes + reader.position, count);
    reader.position += count;
    return true;
}

bool read_u16(HintReader& reader, uint16_t& value) {
    uint8_t bytes[2];
    if (!read_bytes(reader, bytes, 2)) return false;
    value = read_le16(bytes);
    return true;
}

// Reads one entry's text to the end of the used area. A text of length 0 is
// kept as an empty text, and a text is cut at its first zero byte, so that
// the menu's walk from zero to zero finds every text where it starts.
HintFault read_text(HintReader& reader, HintTree& tree) {
    uint16_t length;
    if (!read_u16(reader, length)) return HINT_FAULT_TRUNCATED;
    size_t stored = length ? length : 1;
    if (stored > HINT_TEXT_SIZE - tree.text_used) return HINT_FAULT_TEXT_FULL;
    char* text = tree.text + tree.text_used;
    if (length && !read_bytes(reader, text, length)) return HINT_FAULT_TRUNCATED;
    text[stored - 1] = 0;
    tree.text_used = static_cast<uint16_t>(tree.text_used + std::strlen(text) + 1);
    return HINT_FILE_OK;
}

HintFileResult read_node(HintReader& reader, HintTree& tree, uint16_t number, uint16_t node_count) {
    HintNode& node = tree.nodes[number];
    node = HintNode{};
    if (!read_u16(reader, node.count) || !read_u16(reader, node.type))
        return {HINT_FAULT_TRUNCATED, number};
    // An unknown type leaves the rest of the record's layout unknown too.
    if (node.type != HINT_CATEGORY_MENU && node.type != HINT_HINT_LIST) return {HINT_FAULT_TYPE, number};
    if (node.type == HINT_CATEGORY_MENU && node.count > HINT_MAX_ENTRIES)
        return {HINT_FAULT_ENTRY_COUNT, number};
    node.texts = tree.text + tree.text_used;
    for (uint16_t i = 0; i < node.count; ++i) {
        HintFault fault = read_text(reader, tree);
        if (fault != HINT_FILE_OK) return {fault, number};
    }
    if (node.type == HINT_CATEGORY_MENU) {
        for (uint16_t i = 0; i < node.count; ++i) {
            if (!read_u16(reader, node.children[i])) return {HINT_FAULT_TRUNCATED, number};
            if (node.children[i] >= node_count) return {HINT_FAULT_CHILD, number};
        }
    }
    if (!read_u16(reader, node.parent)) return {HINT_FAULT_TRUNCATED, number};
    if (node.parent >= node_count && node.parent != HINT_NO_PARENT) return {HINT_FAULT_PARENT, number};
    return {HINT_FILE_OK, number};
}

// The menu recurses once per sub-menu chosen, so a menu that leads back into
// itself would let the stack grow without end; refuse such trees. A depth-first
// walk with its own fixed stack: a node is "open" while it is on the stack.
HintFileResult find_cycle(const HintTree& tree) {
    enum : uint8_t { UNSEEN, OPEN, DONE };
    uint8_t state[HINT_MAX_NODES] = {};
    uint16_t stack_node[HINT_MAX_NODES];
    uint16_t stack_next[HINT_MAX_NODES];
    for (uint16_t start = 0; start < tree.node_count; ++start) {
        if (state[start] != UNSEEN) continue;
        stack_node[0] = start;
        stack_next[0] = 0;
        state[start] = OPEN;
        size_t depth = 1;
        while (depth) {
            const HintNode& node = tree.nodes[stack_node[depth - 1]];
            uint16_t& next = stack_next[depth - 1];
            if (node.type != HINT_CATEGORY_MENU || next >= node.count) {
                state[stack_node[depth - 1]] = DONE;
                --depth;
                continue;
            }
            uint16_t child = node.children[next++];
            if (state[child] == OPEN) return {HINT_FAULT_CYCLE, stack_node[depth - 1]};
            if (state[child] == DONE) continue;
            // Only open nodes are on the stack, each once, so it never holds more than the nodes.
            state[child] = OPEN;
            stack_node[depth] = child;
            stack_next[depth] = 0;
            ++depth;
        }
    }
    return {HINT_FILE_OK, 0};
}

}  // namespace

bool hint_tree_allocate(HintTree& tree) {
    tree = HintTree{};
    tree.nodes = new (std::nothrow) HintNode[HINT_MAX_NODES];
    tree.text = new (std::nothrow) char[HINT_TEXT_SIZE];
    if (tree.nodes && tree.text) return true;
    hint_tree_free(tree);
    return false;
}

void hint_tree_free(HintTree& tree) {
    delete[] tree.nodes;
    delete[] tree.text;
    tree = HintTree{};
}

HintFileResult hint_read_tree(HintReader& reader, HintTree& tree) {
    tree.node_count = 0;
    tree.text_used = 0;
    uint8_t magic[4];
    if (!read_bytes(reader, magic, 4) || std::memcmp(magic, "OmHt", 4)) return {HINT_FAULT_MAGIC, 0};
    uint16_t node_count;
    if (!read_u16(reader, node_count)) return {HINT_FAULT_TRUNCATED, 0};
    // Node 0 is the top menu, so a file without nodes has nothing to show.
    if (node_count == 0 || node_count > HINT_MAX_NODES) return {HINT_FAULT_NODE_COUNT, 0};
    for (uint16_t i = 0; i < node_count; ++i) {
        HintFileResult result = read_node(reader, tree, i, node_count);
        if (result.fault != HINT_FILE_OK) {
            tree.text_used = 0;
            return result;
        }
    }
    tree.node_count = node_count;
    HintFileResult result = find_cycle(tree);
    if (result.fault != HINT_FILE_OK) {
        tree.node_count = 0;
        tree.text_used = 0;
    }
    return result;
}

const char* hint_fault_text(HintFault fault) {
    switch (fault) {
    case HINT_FILE_OK: return "a well-formed hint file";
    case HINT_FAULT_MAGIC: return "not a hint file (it does not start with \"OmHt\")";
    case HINT_FAULT_TRUNCATED: return "the file ends in the middle of a node";
    case HINT_FAULT_NODE_COUNT: return "the node count is 0 or more than 260";
    case HINT_FAULT_TYPE: return "a node is neither a category menu (1) nor a hint list (2)";
    case HINT_FAULT_ENTRY_COUNT: return "a category menu has more than 25 entries";
    case HINT_FAULT_TEXT_FULL: return "the texts need more than 30000 bytes";
    case HINT_FAULT_CHILD: return "a menu entry leads to a node the file does not hold";
    case HINT_FAULT_PARENT: return "a parent number names a node the file does not hold";
    case HINT_FAULT_CYCLE: return "a menu leads back into itself";
    }
    return "unknown fault";
}

const char* hint_next_text(const HintTree& tree, const char* text) {
    const char* end = tree.text + tree.text_used;
    if (!text || text < tree.text || text >= end) return "";
    const char* zero = static_cast<const char*>(std::memchr(text, 0, static_cast<size_t>(end - text)));
    return zero && zero + 1 < end ? zero + 1 : "";
}

const char* hint_entry_text(const HintTree& tree, const HintNode& node, uint16_t index) {
    const char* end = tree.text + tree.text_used;
    const char* text = node.texts;
    if (!text || text < tree.text || text >= end) return "";
    for (uint16_t i = 0; i < index; ++i) text = hint_next_text(tree, text);
    return text;
}
