/*
 * Checks both directions between the text outline and the binary hint file: hint_compile_outline
 * turns headings and hints into bytes, and hint_write_outline turns a tree read from such bytes
 * back into text. The helpers compile and outline_of join these through ReadTree, so a round trip
 * also proves that the reader accepts the file. Fixed cases pin the bytes, numbering, escapes,
 * messages and limits, and random trees look for texts that change on the way. Trees that no
 * outline gives, with shared or unreachable nodes, are built node by node.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hint_bytes.h"
#include "tools/hint_outline.h"

namespace {

using namespace std::literals;

// For outlines that should pass: a refusal is recorded with its line and reason, but the test goes
// on.
std::vector<uint8_t> compile(std::string_view outline) {
    std::vector<uint8_t> file;
    HintCompileResult result = hint_compile_outline(outline, file);
    EXPECT_TRUE(result.ok) << result.line << ": " << result.reason;
    return file;
}

std::string outline_of(const std::vector<uint8_t>& file, HintOutlineNotes* notes = nullptr) {
    ReadTree read(file);
    EXPECT_EQ(read.result.fault, HINT_FILE_OK);
    std::string out;
    HintOutlineNotes got = hint_write_outline(read.tree, out);
    if (notes) *notes = got;
    return out;
}

TEST(HintOutlineTest, ASmallOutlineGivesTheseBytes) {
    // The expected bytes are spelled out instead of coming from hint_file_bytes, so an error made
    // alike in the compiler and that helper would still show.
    auto file = compile("Beach\n  - Look.\nTower\n");
    const std::vector<uint8_t> expected = {
        'O', 'm', 'H', 't', 3, 0,
        // node 0: two entries, a category menu, children 1 and 2, no parent
        2, 0, 1, 0, 6, 0, 'B', 'e', 'a', 'c', 'h', 0, 6, 0, 'T', 'o', 'w', 'e', 'r', 0, 1, 0, 2, 0, 0xFF, 0xFF,
        // node 1: one hint, parent 0
        1, 0, 2, 0, 6, 0, 'L', 'o', 'o', 'k', '.', 0, 0, 0,
        // node 2: a heading with nothing under it is a list of no hints
        0, 0, 2, 0, 0, 0,
    };
    EXPECT_EQ(file, expected);
}

TEST(HintOutlineTest, NestingFollowsIndentationAndNodesAreNumberedInReadingOrder) {
    // Indentation counts only in relation to the lines above: the hints stand at 8 spaces under
    // the first question and at 6 under the second, one level down in both cases. Spaces around a
    // hint's text are dropped.
    auto file = compile(
        "# The lighthouse\n"
        "\n"
        "Getting started\n"
        "    How do I get in?\n"
        "        - Look around the beach.\n"
        "\n"
        "        -   Move the driftwood.   \n"
        "    Where is the lamp?\n"
        "      - Upstairs.\n"
        "The lantern room\n"
        "  Why won't it turn?\n"
        "     # a comment at any depth\n"
        "     - Oil the gears.\n");
    ReadTree read(file);
    ASSERT_EQ(read.result.fault, HINT_FILE_OK);
    const HintTree& tree = read.tree;
    ASSERT_EQ(tree.node_count, 6);
    // A node is numbered before what lies under it, and all of that before its next sibling:
    // "Getting started" takes 1 to 3, so "The lantern room" is 4.
    const struct {
        uint16_t type;
        std::vector<std::string> texts;
        std::vector<uint16_t> children;
        uint16_t parent;
    } expected[] = {
        {HINT_CATEGORY_MENU, {"Getting started", "The lantern room"}, {1, 4}, HINT_NO_PARENT},
        {HINT_CATEGORY_MENU, {"How do I get in?", "Where is the lamp?"}, {2, 3}, 0},
        {HINT_HINT_LIST, {"Look around the beach.", "Move the driftwood."}, {}, 1},
        {HINT_HINT_LIST, {"Upstairs."}, {}, 1},
        {HINT_CATEGORY_MENU, {"Why won't it turn?"}, {5}, 0},
        {HINT_HINT_LIST, {"Oil the gears."}, {}, 4},
    };
    for (uint16_t i = 0; i < tree.node_count; ++i) {
        const HintNode& node = tree.nodes[i];
        EXPECT_EQ(node.type, expected[i].type) << "node " << i;
        EXPECT_EQ(node_texts(tree, i), expected[i].texts) << "node " << i;
        // For a hint list the range is empty, so its children are not looked at.
        EXPECT_EQ(std::vector<uint16_t>(node.children, node.children + expected[i].children.size()),
                  expected[i].children) << "node " << i;
        EXPECT_EQ(node.parent, expected[i].parent) << "node " << i;
    }
}

TEST(HintOutlineTest, TopLevelHintsMakeTheTopNodeAHintList) {
    ReadTree read(compile("- First.\n- Second.\n"));
    ASSERT_EQ(read.result.fault, HINT_FILE_OK);
    EXPECT_EQ(read.tree.nodes[0].type, HINT_HINT_LIST);
    EXPECT_EQ(node_texts(read.tree, 0), (std::vector<std::string>{"First.", "Second."}));
}

TEST(HintOutlineTest, WindowsLineEndingsReadLikeUnixOnes) {
    // A carriage return left in place would end up in the texts, and the blank line would no
    // longer be blank.
    EXPECT_EQ(compile("Beach\r\n  - Look.\r\n\r\nTower\r\n  - Up.\r\n"), compile("Beach\n  - Look.\n\nTower\n  - Up.\n"));
}

TEST(HintOutlineTest, EscapesAndLatin1Characters) {
    ReadTree read(compile(
        "\\&# not a comment\n"
        "    - Café, \\xE9 and \\\\ and\\na new line\n"
        "    -\n"
        "    - \\&  two spaces first, one last \\&\n"
        "\\&- not a hint\n"
        "    - \\x09tab\n"
        "\\&\n"));
    ASSERT_EQ(read.result.fault, HINT_FILE_OK);
    // \& adds no character. Before # or - it keeps them from being markers, and alone on a line it
    // makes an empty heading where a blank line would be skipped.
    EXPECT_EQ(node_texts(read.tree, 0), (std::vector<std::string>{"# not a comment", "- not a hint", ""}));
    // The typed é is two bytes of UTF-8, yet it and \xE9 both become one Latin-1 byte. \& at
    // either end keeps spaces that would be trimmed.
    EXPECT_EQ(node_texts(read.tree, 1),
              (std::vector<std::string>{"Caf\xE9, \xE9 and \\ and\na new line", "", "  two spaces first, one last "}));
    EXPECT_EQ(node_texts(read.tree, 2), (std::vector<std::string>{"\ttab"}));
}

struct BadOutline {
    // A view, because one case holds a zero byte, where a plain C string would end.
    std::string_view outline;
    // Counted from 1; 0 when the fault belongs to no single line.
    unsigned line;
    const char* reason;
};

TEST(HintOutlineTest, BadOutlinesNameTheLineAndTheReason) {
    // The first line sets the indentation of the top level, so after "  Beach" it is "Tower" at 0
    // spaces that is refused. "Shells" at 2 spaces falls between "Beach" at 0 and "Sand" at 4. C3
    // alone is an unfinished sequence and C0 A9 an overlong one, while E2 82 AC is valid UTF-8 for
    // a character that does not fit in one byte.
    const BadOutline cases[] = {
        {""sv, 0, "the outline holds no headings or hints"},
        {"# only a comment\n\n"sv, 0, "the outline holds no headings or hints"},
        {"Beach\n\t- Look.\n"sv, 2, "indent with spaces, not tabs"},
        {"Beach\n  - Look.\n  Tower\n"sv, 3, "hints and headings can't be mixed under the heading on line 1"},
        {"Beach\nTower\n- Look.\n"sv, 3, "hints and headings can't be mixed under the top level"},
        {"Beach\n  - Look.\n    - Deeper.\n"sv, 3, "only a heading can have lines indented under it"},
        {"Beach\n    Sand\n      - Look.\n  Shells\n"sv, 4, "the indentation matches no line above it"},
        {"  Beach\nTower\n"sv, 2, "the indentation matches no line above it"},
        {"Beach \\q\n"sv, 1, "unknown escape \\q (known: \\\\, \\n, \\&, \\xHH)"},
        {"Beach\\\n"sv, 1, "a backslash ends the line; write \\\\ for a backslash"},
        {"Beach \\x4\n"sv, 1, "\\x needs two hexadecimal digits"},
        {"Beach \\x00\n"sv, 1, "a text can't hold a zero byte"},
        {"Beach\n  - a\0b\n"sv, 2, "a text can't hold a zero byte"},
        {"Caf\xE9\n"sv, 1, "the line is not valid UTF-8"},
        {"\xC3\n"sv, 1, "the line is not valid UTF-8"},
        {"\xC0\xA9\n"sv, 1, "the line is not valid UTF-8"},
        {"Price \xE2\x82\xAC\n"sv, 1, "U+20AC can't be shown; hints hold only U+0000 to U+00FF"},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file;
        HintCompileResult result = hint_compile_outline(c.outline, file);
        EXPECT_FALSE(result.ok) << c.outline;
        EXPECT_EQ(result.line, c.line) << c.outline;
        EXPECT_EQ(result.reason, c.reason) << c.outline;
    }
}

std::string lines_of(int count, const std::string& prefix) {
    std::string out;
    for (int i = 0; i < count; ++i) out += prefix + std::to_string(i) + "\n";
    return out;
}

TEST(HintOutlineTest, LimitsAreCheckedAtTheLineThatPassesThem) {
    std::vector<uint8_t> file;
    // 25 headings in one menu fit, the 26th does not.
    EXPECT_TRUE(hint_compile_outline(lines_of(25, "Entry "), file).ok);
    HintCompileResult entries = hint_compile_outline("Top\n" + lines_of(26, "  Entry "), file);
    EXPECT_EQ(entries.line, 27u);
    EXPECT_EQ(entries.reason, "more than 25 headings under the heading on line 1");

    // 259 headings and the top menu make 260 nodes; one more heading is too many.
    std::string nodes;
    // A group every 20 lines gives 13 groups with at most 19 entries each, so no menu reaches 25
    // before the nodes run out. Headings with nothing under them count too, as empty hint lists.
    for (int i = 0; i < 259; ++i) nodes += (i % 20 ? "  Sub " : "Group ") + std::to_string(i) + "\n";
    HintCompileResult full = hint_compile_outline(nodes, file);
    EXPECT_TRUE(full.ok) << full.line << ": " << full.reason;
    EXPECT_EQ(full.nodes, 260);
    HintCompileResult over = hint_compile_outline(nodes + "  One more\n", file);
    EXPECT_EQ(over.line, 260u);
    EXPECT_EQ(over.reason, "more than 260 menus and hint lists (the top menu counts as one)");

    // Texts count one byte more each for their end: 30000 in all fit.
    std::string heading = "H\n";                            // 2 bytes of text
    std::string first = "  - " + std::string(19997, 'a') + "\n";  // 19998
    std::string second = "  - " + std::string(9999, 'b') + "\n";  // 10000
    HintCompileResult text = hint_compile_outline(heading + first + second, file);
    EXPECT_TRUE(text.ok) << text.reason;
    EXPECT_EQ(text.text_bytes, HINT_TEXT_SIZE);
    // The reader must take what the compiler just let through, so the two have to agree on the
    // limit.
    ReadTree read(file);
    EXPECT_EQ(read.result.fault, HINT_FILE_OK);
    HintCompileResult too_much = hint_compile_outline(heading + first + second + "  - c\n", file);
    EXPECT_EQ(too_much.line, 4u);
    EXPECT_EQ(too_much.reason, "the texts need more than 30000 bytes (each text counts one more for its end)");
}

// Written back, an outline reads in the ombtool form (four spaces a level,
// escapes only where needed) and compiles to the very same bytes.
TEST(HintOutlineTest, WrittenOutlinesCompileBackToTheSameFile) {
    const std::string written =
        "Getting started\n"
        "    How do I get in?\n"
        "        - Look around the beach.\n"
        "        - Move the driftwood.\n"
        "    Nothing here yet\n"
        "Caf\xC3\xA9 \\\\ back\\nslash \\&\n"
        "    - \\&  spaced\n"
        "    -\n"
        "    - \\x09tab and \\x7F\n"
        "\\&# hash\n"
        "    \\&- dash\n"
        "        - -1 is fine\n"
        "    \\&\n"
        "        - under an empty heading\n";
    auto file = compile(written);
    HintOutlineNotes notes;
    EXPECT_EQ(outline_of(file, &notes), written);
    EXPECT_EQ(notes.unreachable, 0);
    EXPECT_EQ(notes.shared, 0);
    EXPECT_FALSE(notes.cut_short);

    // Not in the writer's own form, so the bytes are compared and not the text.
    auto sloppy = compile("Getting started\n  How do I get in?\n   - Look around the beach.\n   -   Move the driftwood.\n");
    EXPECT_EQ(compile(outline_of(sloppy)), sloppy);
}

// Texts full of what the outline gives a meaning to: spaces, markers,
// backslashes, control and Latin-1 characters. The seed is printed for replays.
struct RandomTree {
    std::mt19937 random;
    std::vector<NodeBytes> nodes;

    std::string text() {
        // A character array, not a string, so sizeof counts no closing zero; no outline can hold a
        // zero byte. The x, 0 and a can make plain text after a backslash look like an escape, or
        // follow a written \x01 like further digits.
        static const char pieces[] = {' ', '-', '#', '\\', '\n', '\t', '&', 'a', 'x', '0', '\x7F', '\xE9', '\x01', '\xFF'};
        std::string t;
        for (size_t n = random() % 6; n; --n) t += pieces[random() % sizeof pieces];
        return t;
    }

    // Takes its number before adding what lies under it, which matches the compiler's numbering;
    // the byte comparison depends on that. A menu gets at least one entry, since a heading with
    // nothing under it compiles to a hint list. Nodes at depth 3 are always lists, so a tree has
    // at most 1 + 4 + 16 + 64 = 85 nodes.
    uint16_t add(uint16_t parent, int depth) {
        auto number = static_cast<uint16_t>(nodes.size());
        bool menu = depth < 3 && random() % 3;
        nodes.push_back({menu ? HINT_CATEGORY_MENU : HINT_HINT_LIST, {}, {}, parent});
        // An outline can't say "a top menu of nothing".
        for (size_t n = menu || depth == 0 ? 1 + random() % 4 : random() % 4; n; --n) {
            // Indexed anew each time: the add below can make the vector move its nodes, and a
            // reference kept across it would dangle.
            nodes[number].texts.push_back(text());
            if (menu) {
                uint16_t child = add(number, depth + 1);
                nodes[number].children.push_back(child);
            }
        }
        return number;
    }
};

TEST(HintOutlineTest, AnyTextWrittenOutReadsBackTheSame) {
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomTree random_tree{std::mt19937(seed), {}};
    for (int round = 0; round < 200; ++round) {
        // The generator runs on from round to round, so a replay has to repeat the rounds before
        // the failing one.
        random_tree.nodes.clear();
        random_tree.add(HINT_NO_PARENT, 0);
        auto file = hint_file_bytes(random_tree.nodes);
        std::string written = outline_of(file);
        ASSERT_EQ(compile(written), file) << written;
    }
}

TEST(HintOutlineTest, SharedAndUnreachableNodesAreNoted) {
    auto file = hint_file_bytes({
        {HINT_CATEGORY_MENU, {"One", "Two"}, {1, 1}, HINT_NO_PARENT},
        {HINT_HINT_LIST, {"Same."}, {}, 0},
        {HINT_HINT_LIST, {"Lost."}, {}, 0},
    });
    HintOutlineNotes notes;
    // The shared list is written under both headings, so compiling this text would give two lists.
    // Node 2 names node 0 as its parent, but no entry leads to it, so it counts as unreachable.
    EXPECT_EQ(outline_of(file, &notes), "One\n    - Same.\nTwo\n    - Same.\n");
    EXPECT_EQ(notes.shared, 1);
    EXPECT_EQ(notes.unreachable, 1);
    EXPECT_FALSE(notes.cut_short);
}

TEST(HintOutlineTest, SubMenusSharedAtEveryLevelStopTheOutlineInsteadOfExploding) {
    // Each menu's 25 entries all lead to the next menu: 25^20 paths to the bottom.
    std::vector<NodeBytes> nodes;
    // Entries lead only to higher numbers, so there is no cycle, and the texts take just 20 * 25 *
    // 2 + 7 = 1007 bytes: the reader accepts this file.
    for (uint16_t i = 0; i < 20; ++i)
        nodes.push_back({HINT_CATEGORY_MENU, std::vector<std::string>(25, "m"),
                         std::vector<uint16_t>(25, static_cast<uint16_t>(i + 1)),
                         i ? static_cast<uint16_t>(i - 1) : HINT_NO_PARENT});
    nodes.push_back({HINT_HINT_LIST, {"bottom"}, {}, 19});
    HintOutlineNotes notes;
    std::string out = outline_of(hint_file_bytes(nodes), &notes);
    EXPECT_TRUE(notes.cut_short);
    // Without sharing, a tree can't need more lines than this: each line is one text, and a text
    // takes at least one byte of the text area. So the cut can't shorten an ordinary file.
    EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')), HINT_TEXT_SIZE);
}

}  // namespace
