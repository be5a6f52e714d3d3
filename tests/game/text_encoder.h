#pragma once
// Compresses strings for decoder tests: a balanced decode tree over the
// characters used, bits packed from each byte's lowest bit.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class TextEncoder {
public:
    // `alphabet` lists every character the strings use; the terminator is added.
    explicit TextEncoder(const std::string& alphabet) : table_(258, 0) {
        std::set<uint8_t> symbols(alphabet.begin(), alphabet.end());
        symbols.insert(0);
        if (symbols.size() < 2) symbols.insert(1);
        std::vector<uint8_t> sorted(symbols.begin(), symbols.end());
        uint8_t root = next_node_++;
        build(root, sorted, 0, sorted.size(), {});
    }

    // The string's codes and the terminator, from a byte boundary.
    std::vector<uint8_t> encode(const std::string& text) const {
        std::vector<bool> bits;
        for (char c : text) append(bits, static_cast<uint8_t>(c));
        append(bits, 0);
        std::vector<uint8_t> out((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i) {
            if (bits[i]) out[i / 8] |= static_cast<uint8_t>(1 << (i % 8));
        }
        return out;
    }

    // The 258-byte head; string offsets are appended with add_offset.
    std::vector<uint8_t> table(uint16_t first_bank2_string, const std::vector<uint16_t>& offsets) const {
        std::vector<uint8_t> out = table_;
        out[256] = static_cast<uint8_t>(first_bank2_string >> 8);
        out[257] = static_cast<uint8_t>(first_bank2_string);
        for (uint16_t offset : offsets) {
            out.push_back(static_cast<uint8_t>(offset >> 8));
            out.push_back(static_cast<uint8_t>(offset));
        }
        return out;
    }

private:
    void build(uint8_t node, const std::vector<uint8_t>& symbols, size_t low, size_t high, std::vector<bool> path) {
        size_t mid = (low + high) / 2;
        for (int side = 0; side < 2; ++side) {
            size_t from = side ? mid : low;
            size_t to = side ? high : mid;
            std::vector<bool> branch_path = path;
            branch_path.push_back(side == 1);
            uint8_t& branch = table_[side * 128 + node];
            if (to - from == 1) {
                branch = static_cast<uint8_t>(0x80 | symbols[from]);
                codes_[symbols[from]] = branch_path;
            } else {
                branch = next_node_++;
                build(branch, symbols, from, to, branch_path);
            }
        }
    }

    void append(std::vector<bool>& bits, uint8_t c) const {
        const auto& code = codes_.at(c);
        bits.insert(bits.end(), code.begin(), code.end());
    }

    std::vector<uint8_t> table_;
    std::map<uint8_t, std::vector<bool>> codes_;
    uint8_t next_node_ = 0;
};
