#pragma once
// Hint files built byte by byte for the tests, so that menus and hostile
// files can be set up without the outline compiler.
#include <cstdint>
#include <string>
#include <vector>

#include "hints/hint_file.h"

struct NodeBytes {
    uint16_t type;
    std::vector<std::string> texts;  // written with their terminating zero
    std::vector<uint16_t> children;
    uint16_t parent;
};

inline void put_le16(std::vector<uint8_t>& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline std::vector<uint8_t> hint_file_bytes(const std::vector<NodeBytes>& nodes) {
    std::vector<uint8_t> bytes = {'O', 'm', 'H', 't'};
    put_le16(bytes, static_cast<uint32_t>(nodes.size()));
    for (const NodeBytes& node : nodes) {
        put_le16(bytes, static_cast<uint32_t>(node.texts.size()));
        put_le16(bytes, node.type);
        for (const std::string& text : node.texts) {
            put_le16(bytes, static_cast<uint32_t>(text.size() + 1));
            bytes.insert(bytes.end(), text.begin(), text.end());
            bytes.push_back(0);
        }
        for (uint16_t child : node.children) put_le16(bytes, child);
        put_le16(bytes, node.parent);
    }
    return bytes;
}

// A tree read from bytes in memory, freed with the holder.
struct ReadTree {
    HintTree tree{};
    HintFileResult result{};
    explicit ReadTree(const std::vector<uint8_t>& bytes) {
        hint_tree_allocate(tree);
        HintReader reader{nullptr, bytes.data(), bytes.size(), 0};
        result = hint_read_tree(reader, tree);
    }
    ~ReadTree() { hint_tree_free(tree); }
    ReadTree(const ReadTree&) = delete;
    ReadTree& operator=(const ReadTree&) = delete;
};

// All texts of one node, as the menu finds them.
inline std::vector<std::string> node_texts(const HintTree& tree, uint16_t number) {
    std::vector<std::string> texts;
    const HintNode& node = tree.nodes[number];
    for (uint16_t i = 0; i < node.count; ++i) texts.emplace_back(hint_entry_text(tree, node, i));
    return texts;
}
