// The first picture format: each picture's rows are XORed with the row above,
// the result is cut into colour and run codes, and the codes are stored with
// a code tree built from their frequencies.
#include <algorithm>
#include <queue>

#include "tools/picture_encode.h"
#include "vm/byte_order.h"

namespace {

inline constexpr int MAX_RUN = 127 - 16;  // the longest run one code paints

// Colour codes (0-15) paint one pixel and become the current colour; code
// 16 + n paints n more pixels of it; code 16 alone fills the rest.
std::vector<uint8_t> run_codes(const IndexedImage& picture) {
    const size_t n = picture.pixels.size();
    const size_t w = picture.width;
    std::vector<uint8_t> coded(n);
    for (size_t k = 0; k < n; ++k) coded[k] = picture.pixels[k] ^ (k >= w ? picture.pixels[k - w] : 0);

    std::vector<uint8_t> codes;
    uint8_t current = 0;
    size_t i = 0;
    while (i < n) {
        uint8_t colour = coded[i];
        size_t end = i;
        while (end < n && coded[end] == colour) ++end;
        size_t length = end - i;
        if (colour != current) {
            codes.push_back(colour);
            current = colour;
            --length;
        }
        if (end == n && length > 0) {
            codes.push_back(16);
            break;
        }
        while (length > 0) {
            size_t m = std::min<size_t>(length, MAX_RUN);
            codes.push_back(uint8_t(16 + m));
            length -= m;
        }
        i = end;
    }
    return codes;
}

struct CodeTree {
    uint16_t root;                // a node number, or 128 + code when there is only one code
    std::vector<uint8_t> nodes;   // 2 bytes per node: successor for 1, successor for 0
    std::vector<std::string> bits;  // per code, its bits from the root
};

// A code tree from the frequencies; node numbers follow creation, so the
// root is the last node.
CodeTree build_tree(const std::vector<uint8_t>& codes) {
    uint32_t counts[128] = {};
    for (uint8_t c : codes) ++counts[c];
    struct Item {
        uint32_t weight;
        uint32_t order;
        uint8_t ref;  // node number, or 128 + code for a leaf
    };
    auto later = [](const Item& a, const Item& b) {
        return a.weight != b.weight ? a.weight > b.weight : a.order > b.order;
    };
    std::priority_queue<Item, std::vector<Item>, decltype(later)> queue(later);
    uint32_t order = 0;
    for (int c = 0; c < 128; ++c)
        if (counts[c]) queue.push({counts[c], order++, uint8_t(128 | c)});

    CodeTree tree;
    tree.bits.resize(128);
    if (queue.size() <= 1) {
        tree.root = queue.empty() ? 128 : queue.top().ref;
        return tree;
    }
    while (queue.size() > 1) {
        Item zero = queue.top();
        queue.pop();
        Item one = queue.top();
        queue.pop();
        uint8_t node = uint8_t(tree.nodes.size() / 2);
        tree.nodes.push_back(one.ref);
        tree.nodes.push_back(zero.ref);
        queue.push({zero.weight + one.weight, order++, node});
    }
    tree.root = queue.top().ref;
    // Walk from the root to every leaf to learn each code's bits.
    std::vector<std::pair<uint8_t, std::string>> pending = {{uint8_t(tree.root), ""}};
    while (!pending.empty()) {
        auto [ref, path] = pending.back();
        pending.pop_back();
        if (ref >= 128) {
            tree.bits[ref & 127] = path;
            continue;
        }
        pending.push_back({tree.nodes[2 * ref], path + '1'});
        pending.push_back({tree.nodes[2 * ref + 1], path + '0'});
    }
    return tree;
}

std::vector<uint8_t> pack_bits(const std::vector<uint8_t>& codes, const CodeTree& tree) {
    std::vector<uint8_t> out;
    size_t used = 0;
    for (uint8_t c : codes)
        for (char bit : tree.bits[c]) {
            if (used % 8 == 0) out.push_back(0);
            if (bit == '1') out.back() |= uint8_t(0x80 >> (used % 8));
            ++used;
        }
    return out;
}

bool check_picture(const IndexedImage& picture, size_t number, std::string* error) {
    if (picture.width > 65535 || picture.height > 65535 ||
        uint64_t{picture.width} * picture.height > PIC_WORK_BUFFER_SIZE) {
        *error = "picture " + std::to_string(number) + " has more than " + std::to_string(PIC_WORK_BUFFER_SIZE) +
                 " pixels";
        return false;
    }
    for (uint8_t p : picture.pixels)
        if (p > 15) {
            *error = "picture " + std::to_string(number) + " uses colour index " + std::to_string(p) +
                     "; only 0-15 can be stored";
            return false;
        }
    return true;
}

}  // namespace

ColourWord colour_word_from_rgb(uint8_t red, uint8_t green, uint8_t blue) {
    auto field = [](uint8_t c) { return std::min(7, (c + 16) / 32); };
    return ColourWord(field(red) << 8 | field(green) << 4 | field(blue));
}

void palette_to_colour_words(const IndexedImage& image, ColourWord out[PIC_PALETTE_SIZE]) {
    for (int i = 0; i < PIC_PALETTE_SIZE; ++i) {
        out[i] = 0;
        if (size_t(i) < image.palette.size()) {
            const auto& c = image.palette[size_t(i)];
            out[i] = colour_word_from_rgb(c.red, c.green, c.blue);
        }
    }
}

bool encode_format1(const std::vector<IndexedImage>& pictures, std::vector<uint8_t>* file, std::string* error) {
    if (pictures.empty() || pictures.size() > 256) {
        *error = "a format-1 file holds 1 to 256 pictures";
        return false;
    }
    std::vector<uint8_t>& out = *file;
    out.assign(8 + 4 * pictures.size(), 0);
    for (size_t n = 0; n < pictures.size(); ++n) {
        const IndexedImage& picture = pictures[n];
        if (!check_picture(picture, n, error)) return false;
        std::vector<uint8_t> codes = run_codes(picture);
        CodeTree tree = build_tree(codes);
        std::vector<uint8_t> stream = pack_bits(codes, tree);

        write_be32(out.data() + 8 + 4 * n, uint32_t(out.size()));
        std::vector<uint8_t> record(66, 0);
        write_be16(record.data() + 4, picture.width);  // the width is stored as B - A with A = 0
        write_be16(record.data() + 6, picture.height);
        ColourWord palette[PIC_PALETTE_SIZE];
        palette_to_colour_words(picture, palette);
        for (int i = 0; i < PIC_PALETTE_SIZE; ++i) write_be16(record.data() + 28 + 2 * i, palette[i]);
        write_be16(record.data() + 60, tree.root);
        write_be32(record.data() + 62, uint32_t(stream.size()));
        out.insert(out.end(), record.begin(), record.end());
        out.insert(out.end(), tree.nodes.begin(), tree.nodes.end());
        out.insert(out.end(), stream.begin(), stream.end());
    }
    std::copy_n("OmPi", 4, out.begin());
    write_be32(out.data() + 4, uint32_t(out.size()));
    return true;
}
