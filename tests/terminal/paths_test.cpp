/*
 * Completes typed paths against a small real folder tree and checks both the completed text and
 * the list of candidates. Files matching the pattern come first, folders are offered with them,
 * and other files serve only when nothing else fits. The home folder is passed in as an argument,
 * so the tilde tests do not depend on the environment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "shell/platform/terminal/terminal_paths.h"

namespace {

class CompletionTest : public ::testing::Test {
protected:
    std::filesystem::path folder;
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ombrice-paths-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can repeat between runs, so leftovers of an earlier run under the same name are
        // cleared first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "games" / "old");
        // The upper-case extension checks that the pattern ignores case, and cave.gfx shares its
        // stem with a game to show that it is not offered beside it.
        for (const char* name : {"games/cave.omb", "games/castle.OMB", "games/cave.gfx", "games/notes.txt", "games/.hidden.omb"})
            std::ofstream(folder / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // The slash is joined by hand so that the rest stays exactly as typed, with its ending slash
    // or half a name.
    std::string in(const std::string& rest) const { return folder.string() + "/" + rest; }
};

TEST_F(CompletionTest, CompletesAsFarAsTheGameFilesAgree) {
    // Two games begin with "ca" and differ at the next letter, so the text cannot grow. One more
    // letter leaves a single candidate, which is completed in full.
    PathCompletion c = terminal_complete_path(in("games/ca"), "*.omb", nullptr);
    EXPECT_EQ(c.text, in("games/ca"));
    EXPECT_EQ(c.candidates, (std::vector<std::string>{"castle.OMB", "cave.omb"}));
    c = terminal_complete_path(in("games/cav"), "*.omb", nullptr);
    EXPECT_EQ(c.text, in("games/cave.omb"));  // the picture file is not a game
    EXPECT_EQ(c.candidates, (std::vector<std::string>{"cave.omb"}));
}

TEST_F(CompletionTest, FoldersComeWithTheirSlash) {
    PathCompletion c = terminal_complete_path(in("gam"), "*.omb", nullptr);
    EXPECT_EQ(c.text, in("games/"));
    c = terminal_complete_path(in("games/"), "*.omb", nullptr);
    EXPECT_EQ(c.candidates, (std::vector<std::string>{"castle.OMB", "cave.omb", "old/"}));
}

TEST_F(CompletionTest, OtherFilesWhenNoGameFits) {
    // No game or folder starts with "n", so the search falls back to files outside the pattern.
    PathCompletion c = terminal_complete_path(in("games/n"), "*.omb", nullptr);
    EXPECT_EQ(c.text, in("games/notes.txt"));
}

TEST_F(CompletionTest, HiddenFilesOnlyWhenAskedFor) {
    EXPECT_EQ(terminal_complete_path(in("games/.h"), "*.omb", nullptr).text, in("games/.hidden.omb"));
    for (const std::string& name : terminal_complete_path(in("games/"), "*.omb", nullptr).candidates)
        EXPECT_NE(name[0], '.');
}

TEST_F(CompletionTest, NothingFitsLeavesTheText) {
    PathCompletion c = terminal_complete_path(in("games/zz"), "*.omb", nullptr);
    EXPECT_EQ(c.text, in("games/zz"));
    EXPECT_TRUE(c.candidates.empty());
    c = terminal_complete_path(in("missing/ca"), "*.omb", nullptr);
    EXPECT_EQ(c.text, in("missing/ca"));
}

TEST_F(CompletionTest, TheHomeFolderStaysWrittenAsTilde) {
    const std::string home = folder.string();
    EXPECT_EQ(terminal_complete_path("~/games/cav", "*.omb", home.c_str()).text, "~/games/cave.omb");
    // A bare tilde is taken as the home folder itself. Its only entry is "games", so completion
    // goes straight on into it.
    EXPECT_EQ(terminal_complete_path("~", "*.omb", home.c_str()).text, "~/games/");
}

TEST(ExpandHomeTest, OnlyALeadingTildeOfThisUser) {
    EXPECT_EQ(terminal_expand_home("~/a.omb", "/home/p"), "/home/p/a.omb");
    EXPECT_EQ(terminal_expand_home("~", "/home/p"), "/home/p");
    // A tilde followed by a name means another user's home in shells, so it stays as typed.
    EXPECT_EQ(terminal_expand_home("~other/a.omb", "/home/p"), "~other/a.omb");
    EXPECT_EQ(terminal_expand_home("a~/b", "/home/p"), "a~/b");
    EXPECT_EQ(terminal_expand_home("~/a.omb", nullptr), "~/a.omb");
}

}  // namespace
