// Hint tree to outline, in the form the outline compiler reads, so that what
// ombtool prints compiles back to the same menus.
#include "hints/hint_file.h"
#include "tools/hint_outline.h"

namespace {

inline constexpr int INDENT_STEP = 4;

// A well-formed file holds at most this many entries (every text takes a byte
// at least); shared sub-menus written out under each entry can go far beyond.
inline constexpr size_t MAX_LINES = HINT_TEXT_SIZE;

struct Writer {
    const HintTree& tree;
    std::string& out;
    HintOutlineNotes notes{};
    size_t lines = 0;
    uint8_t reached[HINT_MAX_NODES] = {};
};

void put_escaped(std::string& out, const char* text, bool heading) {
    static const char hex[] = "0123456789ABCDEF";
    if (!*text) {
        // An empty heading would read as a blank line.
        if (heading) out += "\\&";
        return;
    }
    // What would read as indentation, a comment or a hint marker is protected.
    uint8_t first = static_cast<uint8_t>(text[0]);
    bool marker = first == '-' && (text[1] == 0 || text[1] == ' ');
    if (first == ' ' || (heading && (first == '#' || marker))) out += "\\&";
    for (const char* p = text; *p; ++p) {
        uint8_t c = static_cast<uint8_t>(*p);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c >= 0x80) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(c);
        }
    }
    // Trailing spaces are dropped when an outline is read.
    if (text[std::char_traits<char>::length(text) - 1] == ' ') out += "\\&";
}

// The loader refuses cyclic trees, so the recursion is at most a node deep per level.
void write_node(Writer& w, uint16_t number, int indent) {
    const HintNode& node = w.tree.nodes[number];
    const char* text = hint_entry_text(w.tree, node, 0);
    for (uint16_t k = 0; k < node.count; ++k, text = hint_next_text(w.tree, text)) {
        if (w.lines == MAX_LINES) {
            w.notes.cut_short = true;
            return;
        }
        ++w.lines;
        w.out.append(static_cast<size_t>(indent), ' ');
        if (node.type == HINT_HINT_LIST) {
            w.out += *text ? "- " : "-";
            put_escaped(w.out, text, false);
            w.out += '\n';
            continue;
        }
        put_escaped(w.out, text, true);
        w.out += '\n';
        uint16_t child = node.children[k];
        if (child >= w.tree.node_count) continue;
        if (w.reached[child] == 1) ++w.notes.shared;
        if (w.reached[child] < 2) ++w.reached[child];
        write_node(w, child, indent + INDENT_STEP);
    }
}

}  // namespace

HintOutlineNotes hint_write_outline(const HintTree& tree, std::string& out) {
    Writer w{tree, out};
    if (!tree.nodes || tree.node_count == 0) return w.notes;
    w.reached[0] = 1;
    write_node(w, 0, 0);
    if (!w.notes.cut_short) {
        for (uint16_t i = 0; i < tree.node_count; ++i)
            if (!w.reached[i]) ++w.notes.unreachable;
    }
    return w.notes;
}
