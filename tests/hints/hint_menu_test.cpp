/*
 * Plays scripted sessions of the hint menus against the test host and compares everything printed
 * with a full expected transcript. The lines an answer needs must be queued before the menu runs,
 * because running out of input counts as the player abandoning the game. Output piles up in the
 * shared test_host until it is reset, so the fixture resets it before each test and some tests do
 * so again between runs. The helpers that read a choice or print a number or text are also tested
 * on their own.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "hint_bytes.h"
#include "support/test_host.h"

namespace {

// The top menu leads to a list of three hints, a sub-menu and a list of none;
// the sub-menu to a list of one hint and a further sub-menu, three levels down.
const std::vector<NodeBytes> LIGHTHOUSE = {
    {HINT_CATEGORY_MENU, {"Beach", "Tower", "Nothing yet"}, {1, 2, 3}, HINT_NO_PARENT},
    {HINT_HINT_LIST, {"Look around.", "Try the driftwood.", "Move the driftwood."}, {}, 0},
    {HINT_CATEGORY_MENU, {"Lamp", "Roof"}, {4, 5}, 0},
    {HINT_HINT_LIST, {}, {}, 0},
    {HINT_HINT_LIST, {"Upstairs."}, {}, 2},
    {HINT_CATEGORY_MENU, {"Door"}, {6}, 2},
    {HINT_HINT_LIST, {"Knock.", "Push."}, {}, 5},
};

// The prompts end at ">>" because the newline is printed only once a full answer has been read. A
// test adds "\n" for an answered prompt and leaves it off where the script ran out.
const std::string TOP =
    "Hint categories:\n1. Beach\n2. Tower\n3. Nothing yet\n"
    "Enter hint category number, or E to end hints.\n>>";
const std::string TOWER =
    "Hint categories:\n1. Lamp\n2. Roof\n"
    "Enter hint category number, P for the parent hint menu, or E to end hints.\n>>";
const std::string ROOF =
    "Hint categories:\n1. Door\n"
    "Enter hint category number, P for the parent hint menu, or E to end hints.\n>>";
const std::string NEXT = "Enter N for the next hint, P for the parent hint menu, or E to end hints.\n>>";

class HintMenuTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }

    // Runs the top menu of `nodes` on typed lines; an exhausted script abandons.
    int run(const std::vector<NodeBytes>& nodes, const std::vector<std::string>& lines) {
        ReadTree read(hint_file_bytes(nodes));
        EXPECT_EQ(read.result.fault, HINT_FILE_OK);
        for (const auto& line : lines) test_host_type(line);
        // A result of 1 means the hints are over, through E or an abandoned game; 0 means the node
        // only handed control back to its caller.
        return hint_run_menu(&read.tree, 0);
    }
};

struct ChoiceCase {
    std::vector<std::string> lines;
    // A number from 0 to 99 or one of the HINT_CHOICE_ values. 0 also stands for any answer that
    // isn't understood, so a typed "0" can't be told from "x".
    int16_t expected;
};

// The third character never counts: "123" gives 12. A second character that is no digit ends the
// number, so "3x" gives 3, while a leading space spoils the answer and " 3" gives 0.
TEST_F(HintMenuTest, ReadChoiceLooksAtTheFirstTwoCharactersOfTheFirstNonEmptyLine) {
    const ChoiceCase cases[] = {
        {{"3"}, 3},
        {{"3x"}, 3},
        {{" 3"}, 0},
        {{"12"}, 12},
        {{"123"}, 12},
        {{"05"}, 5},
        {{"0"}, 0},
        {{"99"}, 99},
        {{"e"}, HINT_CHOICE_END},
        {{"End of it"}, HINT_CHOICE_END},
        {{"n"}, HINT_CHOICE_NEXT},
        {{"N"}, HINT_CHOICE_NEXT},
        {{"p"}, HINT_CHOICE_PARENT},
        {{"Parent"}, HINT_CHOICE_PARENT},
        {{"x"}, 0},
        {{"?"}, 0},
        {{"", "", "7"}, 7},
        {{}, HINT_CHOICE_STOP},
        {{"", ""}, HINT_CHOICE_STOP},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so without this reset the output and flush count of
        // one case would add to the next.
        test_host_reset();
        for (const auto& line : c.lines) test_host_type(line);
        std::string script = c.lines.empty() ? "(none)" : c.lines.back();
        EXPECT_EQ(hint_read_choice(), c.expected) << "last line '" << script << "'";
        // One prompt however many blank lines come first; the newline only for a full answer.
        EXPECT_EQ(test_host.output, c.expected == HINT_CHOICE_STOP ? ">>" : ">>\n") << script;
        EXPECT_EQ(test_host.flushes, 1) << script;
        // A tail left behind, such as the 3 of "123", would be taken as the answer to the next
        // prompt.
        EXPECT_TRUE(test_host.input.empty()) << "the whole line is read: " << script;
        for (uint8_t flag : test_host.input_flags) EXPECT_EQ(flag, 0) << script;
    }
}

TEST_F(HintMenuTest, ReadChoiceStopsWhenTheHostAbandonsInsideALine) {
    // Characters pushed straight into the input have no line end after them. Even "12345", whose
    // first two digits already settle the number, must not count as an answer until its line is
    // complete.
    for (uint8_t c : std::string("3")) test_host.input.push_back(c);
    EXPECT_EQ(hint_read_choice(), HINT_CHOICE_STOP);
    test_host_reset();
    for (uint8_t c : std::string("12345")) test_host.input.push_back(c);
    EXPECT_EQ(hint_read_choice(), HINT_CHOICE_STOP);
    EXPECT_EQ(test_host.output, ">>");
}

TEST_F(HintMenuTest, AnUndoRequestIsAnAnswerOfItsOwnAndKeepsTheNextLine) {
    test_host_type("#undo");
    test_host_type("3");
    // The undo line yields 0, which a menu treats as an answer it doesn't know, and the 3 stays
    // queued for the second prompt.
    EXPECT_EQ(hint_read_choice(), 0);
    EXPECT_EQ(hint_read_choice(), 3);
    EXPECT_EQ(test_host.output, ">>\n>>\n");
}

TEST_F(HintMenuTest, PrintNumberUsesAsManyDigitsAsTheNumberNeeds) {
    // 0 must still print one digit, 10 and 100 keep their inner and final zeros, and 65535 is the
    // largest value the argument can hold.
    const std::pair<uint16_t, std::string> cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {42, "42"}, {99, "99"}, {100, "100"}, {65535, "65535"},
    };
    for (const auto& [k, expected] : cases) {
        test_host.output.clear();
        hint_print_number(k);
        EXPECT_EQ(test_host.output, expected);
    }
}

TEST_F(HintMenuTest, PrintTextReturnsItsLength) {
    // The length leaves out the terminating zero: the 14 characters of the text give 14, and an
    // empty text gives 0 and prints nothing.
    EXPECT_EQ(hint_print_text("Oil the gears."), 14u);
    EXPECT_EQ(hint_print_text(""), 0u);
    EXPECT_EQ(test_host.output, "Oil the gears.");
}

TEST_F(HintMenuTest, TopMenuRedisplaysForEverythingButAnEntryOrE) {
    // 0, a number above the count, N, P without a parent, a leading space, a blank-then-letter.
    EXPECT_EQ(run(LIGHTHOUSE, {"0", "4", "N", "P", " 1", "", "x", "E"}), 1);
    std::string expected;
    // Eight typed lines give seven menus, since the blank line is skipped within one prompt and
    // "x" then answers it.
    for (int i = 0; i < 7; ++i) expected += TOP + "\n";
    EXPECT_EQ(test_host.output, expected);
}

TEST_F(HintMenuTest, HintListShowsOneHintPerNAndReturnsAfterTheLast) {
    // The last hint is followed by no prompt, so the final "e" answers the top menu that comes
    // back, not the list.
    EXPECT_EQ(run(LIGHTHOUSE, {"1", "N", "N", "e"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" +
                                    "1. Look around.\n" + NEXT + "\n" +
                                    "2. Try the driftwood.\n" + NEXT + "\n" +
                                    "3. Move the driftwood.\nNo more hints.\n" +
                                    TOP + "\n");
}

TEST_F(HintMenuTest, ParentLeavesAListAndChoosingItAgainStartsAtTheFirstHint) {
    EXPECT_EQ(run(LIGHTHOUSE, {"1", "N", "p", "1", "E"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" +
                                    "1. Look around.\n" + NEXT + "\n" +
                                    "2. Try the driftwood.\n" + NEXT + "\n" +
                                    TOP + "\n" +
                                    "1. Look around.\n" + NEXT + "\n");
}

TEST_F(HintMenuTest, OtherAnswersAtAHintPromptAskAgainForTheSameHint) {
    // A number chooses nothing inside a list. The blank line and " n" share one prompt, so "2",
    // "x", " n" and "N" account for the four prompts under the first hint, which is itself not
    // printed again.
    EXPECT_EQ(run(LIGHTHOUSE, {"1", "2", "x", "", " n", "N", "E"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" +
                                    "1. Look around.\n" + NEXT + "\n" + NEXT + "\n" + NEXT + "\n" + NEXT + "\n" +
                                    "2. Try the driftwood.\n" + NEXT + "\n");
}

TEST_F(HintMenuTest, ListsOfOneAndOfNoHints) {
    EXPECT_EQ(run(LIGHTHOUSE, {"3", "2", "1", "P", "E"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" +
                                    TOP + "\n" +  // the list of none goes straight back
                                    TOWER + "\n" +
                                    "1. Upstairs.\nNo more hints.\n" +
                                    TOWER + "\n" +
                                    TOP + "\n");
}

TEST_F(HintMenuTest, EndsFromThreeLevelsDownAtOnce) {
    EXPECT_EQ(run(LIGHTHOUSE, {"2", "2", "1", "E", "1"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" + TOWER + "\n" + ROOF + "\n" +
                                    "1. Knock.\n" + NEXT + "\n");
    // The two characters left are the unread "1" and its line end.
    EXPECT_EQ(test_host.input.size(), 2u) << "nothing is read after E";
}

TEST_F(HintMenuTest, AnAbandonedGameLeavesEveryMenuAtOnce) {
    // The missing newline after the last prompt shows that no answer came. The stop is passed up
    // through every level, so no outer menu is shown again on the way out.
    EXPECT_EQ(run(LIGHTHOUSE, {"2", "2"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" + TOWER + "\n" + ROOF);
    test_host_reset();
    EXPECT_EQ(run(LIGHTHOUSE, {"2", "2", "1"}), 1);
    EXPECT_EQ(test_host.output, TOP + "\n" + TOWER + "\n" + ROOF + "\n" + "1. Knock.\n" + NEXT);
}

TEST_F(HintMenuTest, TwoDigitChoicesReachEntriesAboveNine) {
    std::vector<NodeBytes> nodes = {{HINT_CATEGORY_MENU, {}, {}, HINT_NO_PARENT}};
    for (uint16_t k = 1; k <= 12; ++k) {
        nodes[0].texts.push_back("Entry " + std::to_string(k));
        // The top menu is node 0 and the lists are appended in order, so entry k leads to node k.
        nodes[0].children.push_back(k);
        nodes.push_back({HINT_HINT_LIST, {"Hint " + std::to_string(k)}, {}, 0});
    }
    EXPECT_EQ(run(nodes, {"12", "123", "1x", "E"}), 1);
    std::string menu = "Hint categories:\n";
    for (int k = 1; k <= 12; ++k) menu += std::to_string(k) + ". Entry " + std::to_string(k) + "\n";
    menu += "Enter hint category number, or E to end hints.\n>>\n";
    EXPECT_EQ(test_host.output, menu + "1. Hint 12\nNo more hints.\n" +
                                    menu + "1. Hint 12\nNo more hints.\n" +
                                    menu + "1. Hint 1\nNo more hints.\n" + menu);
}

TEST_F(HintMenuTest, ATopNodeThatIsAHintListShowsItsHints) {
    // Running past the last hint returns 0, unlike E. The prompt still offers P although this node
    // has no parent.
    EXPECT_EQ(run({{HINT_HINT_LIST, {"Only.", "Two."}, {}, HINT_NO_PARENT}}, {"n"}), 0);
    EXPECT_EQ(test_host.output, "1. Only.\n" + NEXT + "\n2. Two.\nNo more hints.\n");
}

// A tree put together in memory, not read from a file, so that what the
// loader refuses can still be handed to the menu.
TEST_F(HintMenuTest, NodesOfOtherTypesAndMissingNodesReturnAtOnce) {
    HintTree tree;
    ASSERT_TRUE(hint_tree_allocate(tree));
    const char texts[] = "Odd\0Gone\0";
    // The literal holds two terminated texts, 4 and 5 bytes, plus the zero the compiler appends.
    // Subtracting 1 drops that extra zero and leaves 9.
    std::memcpy(tree.text, texts, sizeof texts - 1);
    tree.text_used = sizeof texts - 1;
    tree.node_count = 2;
    // Entry 1 leads to a node of type 3, neither menu nor list, and entry 2 to node 7 of a tree
    // with two nodes. Both choices must come straight back to this menu.
    tree.nodes[0] = HintNode{2, HINT_CATEGORY_MENU, tree.text, {1, 7}, HINT_NO_PARENT};
    tree.nodes[1] = HintNode{3, 3, tree.text, {}, 0};
    for (const auto& line : {"1", "2", "E"}) test_host_type(line);
    EXPECT_EQ(hint_run_menu(&tree, 0), 1);
    const std::string menu =
        "Hint categories:\n1. Odd\n2. Gone\nEnter hint category number, or E to end hints.\n>>\n";
    EXPECT_EQ(test_host.output, menu + menu + menu);
    // Index 2 equals node_count, the first one out of range.
    EXPECT_EQ(hint_run_menu(&tree, 2), 0);
    EXPECT_EQ(hint_run_menu(nullptr, 0), 0);
    hint_tree_free(tree);
}

}  // namespace
