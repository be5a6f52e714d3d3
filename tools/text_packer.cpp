// Builds the decode tree and lays the compressed strings out in the banks.
#include <array>
#include <queue>
#include <tuple>

#include "tools/text_codec.h"
#include "vm/byte_order.h"

namespace {

struct TreeNode {
    uint64_t weight = 0;
    int zero = -1;  // children by index into the node list; -1 on leaves
    int one = -1;
    int character = -1;  // leaves only
};

struct DecodeTree {
    std::array<uint8_t, 2 * DECODE_TREE_NODES> table{};  // branch on 0, then branch on 1
    std::array<std::vector<uint8_t>, 128> codes;         // bits from the root, per character
};

// Huffman over the characters used. Ties go to the older node so the same
// strings always give the same file.
DecodeTree build_tree(const std::array<uint64_t, 128>& counts) {
    std::vector<TreeNode> nodes;
    using Item = std::tuple<uint64_t, int>;
    // std::greater makes the smallest item come out first. Items compare by weight, then by index.
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int c = 0; c < 128; ++c)
        if (counts[c]) {
            nodes.push_back({counts[c], -1, -1, c});
            queue.emplace(counts[c], static_cast<int>(nodes.size()) - 1);
        }
    // The loop below would leave a lone leaf as the root, with a code of no bits that could not be
    // written or read.
    if (nodes.size() == 1) {
        // One character (only the terminator): both branches of the root lead to it.
        nodes.push_back({nodes[0].weight, 0, 0, -1});
    } else {
        // Example: the texts "abb" and "ab" give counts of 2 for the terminator, 2 for "a" and 3
        // for "b". The first two merge into a node of weight 4, which then merges with "b" into
        // the root of weight 7. As the lighter item goes on branch 0, "b" gets code 0, the
        // terminator 10 and "a" 11.
        while (queue.size() > 1) {
            auto [weight_a, a] = queue.top();
            queue.pop();
            auto [weight_b, b] = queue.top();
            queue.pop();
            nodes.push_back({weight_a + weight_b, a, b, -1});
            queue.emplace(weight_a + weight_b, static_cast<int>(nodes.size()) - 1);
        }
    }

    // Inner nodes are numbered breadth first, so the root is node 0.
    DecodeTree tree;
    std::vector<int> number(nodes.size(), -1);
    // The root was pushed last. This list is also the queue of the walk: it grows inside the loop,
    // and a node's place in it is its number.
    std::vector<int> order{static_cast<int>(nodes.size()) - 1};
    number[order[0]] = 0;
    std::vector<std::vector<uint8_t>> paths(nodes.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const TreeNode& node = nodes[order[i]];
        int branches[2] = {node.zero, node.one};
        for (int bit = 0; bit < 2; ++bit) {
            int child = branches[bit];
            std::vector<uint8_t> path = paths[order[i]];
            path.push_back(static_cast<uint8_t>(bit));
            uint8_t branch;
            if (nodes[child].character >= 0) {
                // 128 characters need at most 127 inner nodes, so node numbers stay below 0x80 and
                // the high bit is free to mark a leaf. In the example above, table[0] is 0xE2 for
                // "b" and table[128] is 1, the number of the other inner node.
                branch = static_cast<uint8_t>(0x80 | nodes[child].character);
                // With a single character both branches reach the same leaf; the first path, a
                // lone 0 bit, is kept.
                if (tree.codes[nodes[child].character].empty()) tree.codes[nodes[child].character] = path;
            } else {
                number[child] = static_cast<int>(order.size());
                order.push_back(child);
                paths[child] = path;
                branch = static_cast<uint8_t>(number[child]);
            }
            tree.table[bit * DECODE_TREE_NODES + number[order[i]]] = branch;
        }
    }
    return tree;
}

// Bits go into each byte from its least significant end; a string starts on a fresh byte.
void encode(const DecodeTree& tree, const std::vector<uint8_t>& text, std::vector<uint8_t>& out) {
    // Zero means that no byte is open.
    uint8_t mask = 0;
    auto put_code = [&](uint8_t character) {
        for (uint8_t bit : tree.codes[character]) {
            // A byte is added only when a bit needs it, so a code that ends exactly on a byte
            // boundary leaves no empty byte behind. With the codes above, "ab" and its terminator
            // are the bits 1, 1, 0, 1, 0, which make the single byte 0x0B.
            if (mask == 0) {
                out.push_back(0);
                mask = 1;
            }
            if (bit) out.back() |= mask;
            mask = static_cast<uint8_t>(mask << 1);
        }
    };
    for (uint8_t c : text) put_code(c);
    put_code(0);
}

}  // namespace

// Works in two passes over the texts, because the codes depend on the counts from all of them: the
// first checks and counts, the second encodes and places. The message is set on failure, and
// packed may then be partly filled.
bool text_pack(const std::vector<std::vector<uint8_t>>& texts, PackedText& packed, std::string& message) {
    packed = PackedText{};
    if (texts.empty()) {
        message = "there are no strings; a game needs at least one";
        return false;
    }
    if (texts.size() > STRING_COUNT_LIMIT) {
        message = "more than 65536 strings; string numbers are 16-bit";
        return false;
    }
    std::array<uint64_t, 128> counts{};
    for (size_t n = 0; n < texts.size(); ++n) {
        for (uint8_t c : texts[n]) {
            if (c == 0 || c >= 0x80) {
                message = "string " + std::to_string(n) + " holds a byte outside 1 to 0x7F";
                return false;
            }
            ++counts[c];
        }
        // One terminator per text, so the tree always has at least one leaf.
        ++counts[0];
    }
    DecodeTree tree = build_tree(counts);

    std::vector<uint16_t> offsets(texts.size(), 0);
    std::vector<uint8_t>* bank = &packed.bank1;
    std::vector<uint8_t> encoded;
    for (size_t n = 0; n < texts.size(); ++n) {
        // Only the start of a string has to fit in 16 bits. One that starts at 65535 or below may
        // run on past it, so a bank can end up larger than 65536 bytes.
        if (bank->size() > STRING_OFFSET_LIMIT) {
            if (bank == &packed.bank2) {
                message = "too much text: string " + std::to_string(n) +
                          " would start beyond offset 65535 of bank 2, the last bank";
                return false;
            }
            bank = &packed.bank2;
            // String 0 starts in the empty bank 1, so n is at least 1 here and 0 stays free to
            // mean that bank 2 holds no strings. The count limit keeps n within 16 bits.
            packed.first_bank2_string = static_cast<uint16_t>(n);
        }
        offsets[n] = static_cast<uint16_t>(bank->size());
        // Unlike the offsets, positions count through both banks, as text_string_position returns
        // them.
        packed.positions.push_back(static_cast<uint32_t>(bank == &packed.bank1 ? bank->size()
                                                                                : packed.bank1.size() + bank->size()));
        encoded.clear();
        encode(tree, texts[n], encoded);
        bank->insert(bank->end(), encoded.begin(), encoded.end());
    }

    // Must be taken before the table is appended, because the table goes into bank 2 itself and
    // would change the sum.
    packed.decode_table_offset = static_cast<uint32_t>(packed.bank1.size() + packed.bank2.size());
    std::vector<uint8_t>& table = packed.bank2;
    table.insert(table.end(), tree.table.begin(), tree.table.end());
    uint8_t word[2];
    write_be16(word, packed.first_bank2_string);
    table.insert(table.end(), word, word + 2);
    // Starts at 1 because string 0 always lies at offset 0. The reader relies on this and finds
    // string n's word at 256 + 2 * n.
    for (size_t n = 1; n < texts.size(); ++n) {
        write_be16(word, offsets[n]);
        table.insert(table.end(), word, word + 2);
    }
    return true;
}
