// Outline to hint file. The outline nests by indentation: a line is a heading,
// or a hint when it starts with "-" and a space; what is indented under a
// heading belongs to it. A heading holding headings is a category menu, one
// holding hints (or nothing) is a hint list; the top level is the top menu.
#include <cstdio>

#include "tools/hint_outline.h"

namespace {

struct DraftNode {
    uint16_t type = 0;  // 0 until the first line under it decides
    std::vector<std::string> texts;
    std::vector<uint16_t> children;
    uint16_t parent = HINT_NO_PARENT;
    unsigned line = 0;  // of its heading
};

// A heading whose lines are still being read.
struct OpenHeading {
    uint16_t node;
    int indent;            // of the heading itself; -1 for the top level
    int child_indent = -1; // of the lines under it, once the first has come
};

struct Compiler {
    std::vector<DraftNode> nodes;
    std::vector<OpenHeading> open;
    HintCompileResult result{};
    bool full = false;  // a table is full: what follows would only repeat it
    int skip_indent = -1;  // lines indented deeper than a faulty one are passed over

    // Records the fault; reading goes on with the next line, so that one run shows them all.
    bool fail(unsigned line, std::string reason) {
        if (result.ok) {
            result.ok = false;
            result.line = line;
            result.reason = std::move(reason);
        } else if (faults() < SOURCE_ERROR_LIMIT) {
            result.later.emplace_back(static_cast<int>(line), std::move(reason));
        }
        return false;
    }
    size_t faults() const { return result.ok ? 0 : 1 + result.later.size(); }
    bool stop() const { return full || faults() >= SOURCE_ERROR_LIMIT; }
};

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One UTF-8 character at `at`: its code point and byte count, or a count of 0
// when the bytes are not UTF-8.
struct Utf8Char {
    uint32_t code;
    size_t length;
};

Utf8Char decode_utf8(std::string_view s, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    uint8_t lead = byte(at);
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
    if (!length || lead > 0xF4 || at + length > s.size()) return {0, 0};
    uint32_t code = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0, 0};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
    return {code, length};
}

// The text of one line as the player will see it: UTF-8 down to the 8-bit
// codes the game shows (U+0000 to U+00FF), escapes turned into bytes.
bool decode_text(Compiler& c, unsigned line, std::string_view source, std::string& text) {
    for (size_t i = 0; i < source.size();) {
        uint8_t byte = static_cast<uint8_t>(source[i]);
        if (byte == 0) return c.fail(line, "a text can't hold a zero byte");
        if (byte >= 0x80) {
            Utf8Char ch = decode_utf8(source, i);
            if (!ch.length) return c.fail(line, "the line is not valid UTF-8");
            if (ch.code > 0xFF) {
                char reason[96];
                std::snprintf(reason, sizeof reason,
                              "U+%04X can't be shown; hints hold only U+0000 to U+00FF", ch.code);
                return c.fail(line, reason);
            }
            text.push_back(static_cast<char>(ch.code));
            i += ch.length;
            continue;
        }
        if (byte != '\\') {
            text.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        if (i + 1 >= source.size()) return c.fail(line, "a backslash ends the line; write \\\\ for a backslash");
        char escape = source[i + 1];
        i += 2;
        if (escape == '\\') {
            text.push_back('\\');
        } else if (escape == 'n') {
            text.push_back('\n');
        } else if (escape == '&') {
            // Stands for nothing: protects a leading "#", "-" or space, or a trailing space.
        } else if (escape == 'x') {
            int high = i < source.size() ? hex_value(source[i]) : -1;
            int low = i + 1 < source.size() ? hex_value(source[i + 1]) : -1;
            if (high < 0 || low < 0) return c.fail(line, "\\x needs two hexadecimal digits");
            if (high == 0 && low == 0) return c.fail(line, "a text can't hold a zero byte");
            text.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            return c.fail(line, std::string("unknown escape \\") + escape +
                                    " (known: \\\\, \\n, \\&, \\xHH)");
        }
    }
    return true;
}

std::string where(const Compiler& c, uint16_t node) {
    if (node == 0) return "the top level";
    return "the heading on line " + std::to_string(c.nodes[node].line);
}

bool add_text(Compiler& c, unsigned line, std::string text) {
    // Each text takes its bytes and a terminating zero.
    c.result.text_bytes += text.size() + 1;
    if (c.result.text_bytes > HINT_TEXT_SIZE)
        return c.full = true, c.fail(line, "the texts need more than 30000 bytes (each text counts one more for its end)");
    c.nodes[c.open.back().node].texts.push_back(std::move(text));
    return true;
}

bool add_line(Compiler& c, unsigned line, int indent, bool is_hint, std::string text) {
    while (c.open.size() > 1 && indent <= c.open.back().indent) c.open.pop_back();
    OpenHeading& parent = c.open.back();
    if (parent.child_indent < 0) parent.child_indent = indent;
    if (indent > parent.child_indent) return c.fail(line, "only a heading can have lines indented under it");
    if (indent < parent.child_indent) return c.fail(line, "the indentation matches no line above it");

    uint16_t parent_node = parent.node;
    uint16_t type = is_hint ? HINT_HINT_LIST : HINT_CATEGORY_MENU;
    if (c.nodes[parent_node].type == 0) c.nodes[parent_node].type = type;
    if (c.nodes[parent_node].type != type)
        return c.fail(line, "hints and headings can't be mixed under " + where(c, parent_node));
    if (is_hint) {
        ++c.result.hints;
        return add_text(c, line, std::move(text));
    }
    if (c.nodes[parent_node].texts.size() == HINT_MAX_ENTRIES)
        return c.fail(line, "more than 25 headings under " + where(c, parent_node));
    if (c.nodes.size() == HINT_MAX_NODES)
        return c.full = true, c.fail(line, "more than 260 menus and hint lists (the top menu counts as one)");
    if (!add_text(c, line, std::move(text))) return false;
    auto number = static_cast<uint16_t>(c.nodes.size());
    c.nodes[parent_node].children.push_back(number);
    DraftNode node;
    node.parent = parent_node;
    node.line = line;
    c.nodes.push_back(std::move(node));
    c.open.push_back({number, indent});
    return true;
}

bool read_line(Compiler& c, unsigned line, std::string_view source) {
    if (!source.empty() && source.back() == '\r') source.remove_suffix(1);
    while (!source.empty() && is_blank(source.back())) source.remove_suffix(1);
    size_t indent = 0;
    while (indent < source.size() && source[indent] == ' ') ++indent;
    if (indent == source.size()) return true;
    if (source[indent] == '\t') return c.fail(line, "indent with spaces, not tabs");
    std::string_view rest = source.substr(indent);
    if (rest[0] == '#') return true;
    if (c.skip_indent >= 0 && static_cast<int>(indent) > c.skip_indent) return true;
    c.skip_indent = -1;
    bool is_hint = rest[0] == '-' && (rest.size() == 1 || is_blank(rest[1]));
    if (is_hint) {
        rest.remove_prefix(1);
        while (!rest.empty() && is_blank(rest.front())) rest.remove_prefix(1);
    }
    std::string text;
    if (decode_text(c, line, rest, text) && add_line(c, line, static_cast<int>(indent), is_hint, std::move(text)))
        return true;
    c.skip_indent = static_cast<int>(indent);
    return false;
}

void put_u16(std::vector<uint8_t>& file, size_t value) {
    file.push_back(static_cast<uint8_t>(value));
    file.push_back(static_cast<uint8_t>(value >> 8));
}

void write_file(const Compiler& c, std::vector<uint8_t>& file) {
    file = {'O', 'm', 'H', 't'};
    put_u16(file, c.nodes.size());
    for (const DraftNode& node : c.nodes) {
        put_u16(file, node.texts.size());
        // A heading with nothing under it is a hint list without hints.
        put_u16(file, node.type ? node.type : HINT_HINT_LIST);
        for (const std::string& text : node.texts) {
            put_u16(file, text.size() + 1);
            file.insert(file.end(), text.begin(), text.end());
            file.push_back(0);
        }
        for (uint16_t child : node.children) put_u16(file, child);
        put_u16(file, node.parent);
    }
}

}  // namespace

HintCompileResult hint_compile_outline(std::string_view outline, std::vector<uint8_t>& file) {
    Compiler c;
    c.result.ok = true;
    c.nodes.emplace_back();
    c.open.push_back({0, -1});
    unsigned line = 0;
    for (size_t start = 0; start < outline.size();) {
        size_t end = outline.find('\n', start);
        if (end == std::string_view::npos) end = outline.size();
        if (!read_line(c, ++line, outline.substr(start, end - start)) && c.stop()) return c.result;
        start = end + 1;
    }
    if (!c.result.ok) return c.result;
    if (c.nodes[0].texts.empty()) {
        c.fail(0, "the outline holds no headings or hints");
        return c.result;
    }
    c.result.nodes = static_cast<uint16_t>(c.nodes.size());
    write_file(c, file);
    return c.result;
}
