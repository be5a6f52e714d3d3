/*
 * Feeds hint files built in memory to the hint reader and checks the tree or the fault that comes
 * out. The bytes go two ways: through ReadTree, which tells the fault and its node, and through a
 * file on disk and hint_load_file, where a refusal shows as a null hint_loaded_tree. That loaded
 * tree would outlive a test, so the fixture releases it. Some trees that were accepted are also
 * run through the menu.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>

#include "hint_bytes.h"
#include "support/test_host.h"
#include "vm/byte_order.h"

namespace {

// The numbers in the third field are the nodes that the entries lead to: "Beach" to list 1,
// "Tower" to menu 2 and from there to list 3. Changing a text moves the offsets and sums below.
const std::vector<NodeBytes> SMALL = {
    {HINT_CATEGORY_MENU, {"Beach", "Tower"}, {1, 2}, HINT_NO_PARENT},
    {HINT_HINT_LIST, {"Look around.", "Move the driftwood."}, {}, 0},
    {HINT_CATEGORY_MENU, {"Lamp"}, {3}, 0},
    {HINT_HINT_LIST, {"Upstairs."}, {}, 2},
};

// Offsets into the bytes of SMALL, for the cases that patch a field.
constexpr size_t NODE_COUNT_AT = 4;
constexpr size_t NODE0_TYPE_AT = 8;
// Node 0 starts at 6, with its text count. A text is a two-byte length and its bytes with the
// closing zero, so the two texts fill 10 to 25, the children stand at 26 and 28 and the parent at
// 30.
constexpr size_t NODE0_CHILD1_AT = 10 + (2 + 6) + (2 + 6) + 2;
constexpr size_t NODE0_PARENT_AT = NODE0_CHILD1_AT + 2;

// Low byte first: 261 (0x0105) goes in as 5, then 1.
void patch_le16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

class HintLoadTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override {
        hint_release();
        std::remove(path.c_str());
    }

    // The pointer is into path and lasts as long as the test; a second call overwrites the first
    // file.
    const char* write(const std::vector<uint8_t>& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        // data() of an empty vector may be null, which fwrite must not get.
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return path.c_str();
    }

    // Each test process has its own file: ctest runs the cases side by side.
    std::string path = ::testing::TempDir() + "hint_load_test_" + std::to_string(getpid()) + ".hnt";
};

TEST_F(HintLoadTest, AWellFormedFileGivesTheTreeInFileOrder) {
    hint_load_file(write(hint_file_bytes(SMALL)));
    const HintTree* tree = hint_loaded_tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->node_count, 4);
    EXPECT_EQ(node_texts(*tree, 0), (std::vector<std::string>{"Beach", "Tower"}));
    EXPECT_EQ(node_texts(*tree, 1), (std::vector<std::string>{"Look around.", "Move the driftwood."}));
    EXPECT_EQ(node_texts(*tree, 3), (std::vector<std::string>{"Upstairs."}));
    EXPECT_EQ(tree->nodes[0].children[1], 2);
    EXPECT_EQ(tree->nodes[0].parent, HINT_NO_PARENT);
    EXPECT_EQ(tree->nodes[3].parent, 2);
    EXPECT_EQ(tree->nodes[1].type, HINT_HINT_LIST);
    // Texts follow one another in file order: node 1's start right after node 0's.
    EXPECT_EQ(tree->nodes[1].texts, tree->text + 12);
    // Closing zeros count: 6 + 6 for node 0, 13 + 20 for node 1, then 5 and 10, 60 in all.
    EXPECT_EQ(tree->text_used, 12 + 33 + 5 + 10);
}

TEST_F(HintLoadTest, MissingFilesAndReleaseLeaveNoHints) {
    hint_load_file((::testing::TempDir() + "no such file.hnt").c_str());
    EXPECT_EQ(hint_loaded_tree(), nullptr);
    hint_load_file(nullptr);
    EXPECT_EQ(hint_loaded_tree(), nullptr);
    hint_load_file(write(hint_file_bytes(SMALL)));
    ASSERT_NE(hint_loaded_tree(), nullptr);
    hint_release();
    EXPECT_EQ(hint_loaded_tree(), nullptr);
    // Nothing is loaded at this point, so this release must do nothing.
    hint_release();
    // A refused file after a good one: the old tree does not linger.
    hint_load_file(write(hint_file_bytes(SMALL)));
    hint_load_file(write({'O', 'm', 'H', 'x'}));
    EXPECT_EQ(hint_loaded_tree(), nullptr);
}

// A FIFO where the hint file would be would hold the player for ever; it is
// passed over as a missing file is, without a word.
TEST_F(HintLoadTest, AFifoAsTheHintFileGivesNoHints) {
    const std::string fifo = testing::TempDir() + "ombrice-fifo-" + std::to_string(getpid()) + ".hnt";
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer, so a loader without its check would
    // hang here instead of failing below.
    hint_load_file(fifo.c_str());
    EXPECT_EQ(hint_loaded_tree(), nullptr);
    unlink(fifo.c_str());
}

struct HostileCase {
    const char* name;
    std::vector<uint8_t> bytes;
    HintFault fault;
    // Where the fault was found; 0 also for header faults and accepted files.
    uint16_t node;
};

std::vector<uint8_t> patched(size_t at, uint16_t value) {
    auto bytes = hint_file_bytes(SMALL);
    patch_le16(bytes, at, value);
    return bytes;
}

std::vector<uint8_t> one_list(const std::vector<std::string>& texts) {
    return hint_file_bytes({{HINT_HINT_LIST, texts, {}, HINT_NO_PARENT}});
}

// All entries lead to the same list, so 26 entries still make two nodes and can fail on the entry
// count alone.
std::vector<uint8_t> menu_of(uint16_t entries) {
    std::vector<NodeBytes> nodes = {{HINT_CATEGORY_MENU, {}, {}, HINT_NO_PARENT},
                                    {HINT_HINT_LIST, {"x"}, {}, 0}};
    for (uint16_t i = 0; i < entries; ++i) {
        nodes[0].texts.push_back("e");
        nodes[0].children.push_back(1);
    }
    return hint_file_bytes(nodes);
}

// A chain of category menus, each leading to the next, ending in a hint list.
std::vector<uint8_t> chain_of(uint16_t count) {
    std::vector<NodeBytes> nodes;
    for (uint16_t i = 0; i + 1 < count; ++i)
        nodes.push_back({HINT_CATEGORY_MENU, {"down"}, {static_cast<uint16_t>(i + 1)},
                         i ? static_cast<uint16_t>(i - 1) : HINT_NO_PARENT});
    // For 260 nodes, 0 to 258 are menus and 259 is this list, with 258 as its parent.
    nodes.push_back({HINT_HINT_LIST, {"bottom"}, {}, static_cast<uint16_t>(count - 2)});
    return hint_file_bytes(nodes);
}

// Limits are tried on both sides: 25 menu entries pass and 26 fail; child 3 is the last node of
// SMALL and child 4 is past it. A text of HINT_TEXT_SIZE - 1 characters fits with its closing
// zero, while 20000 and 9999 need 20001 + 10000 = 30001 bytes, one too many. A cycle is reported
// at the menu whose entry leads back, hence node 1 for the sub-menu.
std::vector<HostileCase> hostile_cases() {
    std::vector<HostileCase> cases = {
        {"well formed", hint_file_bytes(SMALL), HINT_FILE_OK, 0},
        {"empty file", {}, HINT_FAULT_MAGIC, 0},
        {"three bytes of magic", {'O', 'm', 'H'}, HINT_FAULT_MAGIC, 0},
        {"wrong magic", {'O', 'm', 'P', 'i', 1, 0}, HINT_FAULT_MAGIC, 0},
        {"no node count", {'O', 'm', 'H', 't', 1}, HINT_FAULT_TRUNCATED, 0},
        {"no nodes", patched(NODE_COUNT_AT, 0), HINT_FAULT_NODE_COUNT, 0},
        {"261 nodes", patched(NODE_COUNT_AT, 261), HINT_FAULT_NODE_COUNT, 0},
        {"65535 nodes", patched(NODE_COUNT_AT, 65535), HINT_FAULT_NODE_COUNT, 0},
        {"more nodes than the file holds", patched(NODE_COUNT_AT, 5), HINT_FAULT_TRUNCATED, 4},
        {"260 nodes", chain_of(260), HINT_FILE_OK, 0},
        {"type 0", patched(NODE0_TYPE_AT, 0), HINT_FAULT_TYPE, 0},
        {"type 3", patched(NODE0_TYPE_AT, 3), HINT_FAULT_TYPE, 0},
        {"25 menu entries", menu_of(25), HINT_FILE_OK, 0},
        {"26 menu entries", menu_of(26), HINT_FAULT_ENTRY_COUNT, 0},
        {"26 hints in a list", one_list(std::vector<std::string>(26, "h")), HINT_FILE_OK, 0},
        {"a text of exactly the whole area", one_list({std::string(HINT_TEXT_SIZE - 1, 'a')}), HINT_FILE_OK, 0},
        {"a text one byte too long", one_list({std::string(HINT_TEXT_SIZE, 'a')}), HINT_FAULT_TEXT_FULL, 0},
        {"texts one byte too long together", one_list({std::string(20000, 'a'), std::string(9999, 'b')}),
         HINT_FAULT_TEXT_FULL, 0},
        {"a child of the last node", patched(NODE0_CHILD1_AT, 3), HINT_FILE_OK, 0},
        {"a child past the last node", patched(NODE0_CHILD1_AT, 4), HINT_FAULT_CHILD, 0},
        {"a child of 65535", patched(NODE0_CHILD1_AT, 65535), HINT_FAULT_CHILD, 0},
        {"a parent past the last node", patched(NODE0_PARENT_AT, 4), HINT_FAULT_PARENT, 0},
        {"a menu that leads to itself", patched(NODE0_CHILD1_AT, 0), HINT_FAULT_CYCLE, 0},
        {"a sub-menu that leads back to the top",
         hint_file_bytes({{HINT_CATEGORY_MENU, {"a"}, {1}, HINT_NO_PARENT}, {HINT_CATEGORY_MENU, {"b"}, {0}, 0}}),
         HINT_FAULT_CYCLE, 1},
        {"two entries that share a sub-menu", patched(NODE0_CHILD1_AT, 1), HINT_FILE_OK, 0},
    };
    // Hint lists are limited by their text only: 65535 empty texts overflow it.
    std::vector<uint8_t> many = {'O', 'm', 'H', 't', 1, 0, 0xFF, 0xFF, 2, 0};
    // These zeros are 65535 two-byte lengths and the parent, so the file is complete. In the tree
    // an empty text still takes one byte for its closing zero, and that is what overflows.
    many.resize(many.size() + 2 * 65535 + 2, 0);
    cases.push_back({"65535 hints of length 0", many, HINT_FAULT_TEXT_FULL, 0});
    auto trailing = hint_file_bytes(SMALL);
    trailing.insert(trailing.end(), {1, 2, 3});
    cases.push_back({"bytes after the last node", trailing, HINT_FILE_OK, 0});
    return cases;
}

TEST_F(HintLoadTest, HostileFilesAreRefusedWhole) {
    for (const auto& c : hostile_cases()) {
        ReadTree read(c.bytes);
        EXPECT_EQ(read.result.fault, c.fault) << c.name;
        EXPECT_EQ(read.result.node, c.node) << c.name;
        if (c.fault != HINT_FILE_OK) {
            // Nodes read before the fault must not stay usable.
            EXPECT_EQ(read.tree.node_count, 0) << c.name;
        }

        hint_load_file(write(c.bytes));
        EXPECT_EQ(hint_loaded_tree() != nullptr, c.fault == HINT_FILE_OK) << c.name;
        hint_release();
    }
}

TEST_F(HintLoadTest, EveryTruncationIsRefused) {
    auto bytes = hint_file_bytes(SMALL);
    // The full size is left out because that file is good. Sizes 4 and 5 pass the magic and end
    // before the node count is complete.
    for (size_t size = 0; size < bytes.size(); ++size) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
        ReadTree read(prefix);
        EXPECT_EQ(read.result.fault, size < 4 ? HINT_FAULT_MAGIC : HINT_FAULT_TRUNCATED) << size << " bytes";
        hint_load_file(write(prefix));
        EXPECT_EQ(hint_loaded_tree(), nullptr) << size << " bytes";
    }
}

TEST_F(HintLoadTest, TextsAreFoundWhereTheyStartWhateverTheirLengthsSay) {
    // Length 0 (no bytes at all), a zero inside a text, a text without its zero.
    std::vector<uint8_t> bytes = {'O', 'm', 'H', 't', 1, 0, 4, 0, 2, 0};
    put_le16(bytes, 0);
    put_le16(bytes, 6);
    bytes.insert(bytes.end(), {'a', 'b', 0, 'c', 'd', 0});
    put_le16(bytes, 2);
    bytes.insert(bytes.end(), {'e', 'f'});
    put_le16(bytes, 3);
    bytes.insert(bytes.end(), {'g', 'h', 0});
    put_le16(bytes, HINT_NO_PARENT);
    ReadTree read(bytes);
    ASSERT_EQ(read.result.fault, HINT_FILE_OK);
    // The length says where the next text starts, the first zero where this one ends: "ab" hides
    // the "cd" after it. Of "ef", which has no zero, the last byte is given up for one.
    EXPECT_EQ(node_texts(read.tree, 0), (std::vector<std::string>{"", "ab", "e", "gh"}));

    test_host_reset();
    // The first hint shows without an answer, so three bring up the fourth.
    for (const auto& line : {"n", "n", "n"}) test_host_type(line);
    hint_run_menu(&read.tree, 0);
    EXPECT_NE(test_host.output.find("2. ab\n"), std::string::npos) << test_host.output;
    EXPECT_NE(test_host.output.find("4. gh\nNo more hints.\n"), std::string::npos) << test_host.output;
}

// Random damage to a good file: the reader and the menu stay inside the tree
// (run under the sanitizers to see it). The seed is printed for replays.
TEST_F(HintLoadTest, DamagedFilesNeverLeadOutsideTheTree) {
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto good = hint_file_bytes(SMALL);
    for (int round = 0; round < 3000; ++round) {
        auto bytes = good;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < flips; ++i) {
            size_t at = random() % bytes.size();
            // Two times in three a random byte, else the lowest bit flips, which makes near misses
            // such as type 3 for type 2 or child 3 for child 2.
            bytes[at] = random() % 3 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(bytes[at] ^ 1);
        }
        bytes.resize(bytes.size() - random() % 3);
        ReadTree read(bytes);
        // Refused files have no tree to walk; the damaged ones that still read as valid go on to
        // the menu.
        if (read.result.fault != HINT_FILE_OK) continue;
        test_host_reset();
        for (const auto& line : {"1", "n", "2", "1", "n", "p", "3", "p", "e"}) test_host_type(line);
        EXPECT_LE(hint_run_menu(&read.tree, 0), 1);
    }
}

}  // namespace
