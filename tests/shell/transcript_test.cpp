#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "shell/transcript.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;

class TranscriptTest : public ShellTest {
protected:
    fs::path folder;
    void SetUp() override {
        ShellTest::SetUp();
        folder = fs::temp_directory_path() / ("ombrice-transcript-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        transcript_log_close();
        fs::remove_all(folder);
        ShellTest::TearDown();
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // A game's opening, one command answered, and the next prompt waiting.
    static void play_a_turn() {
        print("THE ATTIC\n\n>");
        console_flush();
        console_echo_input(L"look\r", 5);
        print("Dust, caf\xe9\x07.\n> ");
        console_flush();
    }
};

TEST_F(TranscriptTest, TextHoldsEachCommandAfterItsPrompt) {
    play_a_turn();
    EXPECT_EQ(transcript_text(0, console_paragraphs_begun()), "THE ATTIC\n\n>look\nDust, caf\xc3\xa9.\n> \n");
    // A command typed after a row broken inside a word replaced nothing of it.
    print("abcdefghijk");
    console_echo_input(L"x\r", 2);
    EXPECT_EQ(transcript_text(4, console_paragraphs_begun()), "> \nabcdefghix\n");
}

TEST_F(TranscriptTest, SaveReplacesTheFile) {
    const fs::path path = folder / "story.txt";
    std::ofstream(path) << "an older, longer story that must go entirely\n";
    play_a_turn();
    ASSERT_TRUE(transcript_save(path.string().c_str()));
    EXPECT_EQ(contents(path), "THE ATTIC\n\n>look\nDust, caf\xc3\xa9.\n> \n");
    EXPECT_FALSE(transcript_save((folder / "missing" / "story.txt").string().c_str()));
}

// The log is appended to as paragraphs finish, never the newest while a line
// may still be typed into it, and the rest goes at the close.
TEST_F(TranscriptTest, LogAppendsFinishedParagraphsAndTheRestAtTheClose) {
    const fs::path path = folder / "log.txt";
    std::ofstream(path) << "earlier\n";
    ASSERT_TRUE(transcript_log_open(path.string().c_str()));
    print("THE ATTIC\n\n>");
    console_flush();
    transcript_log_update();
    EXPECT_EQ(contents(path), "earlier\nTHE ATTIC\n\n");
    console_echo_input(L"look\r", 5);
    print("Dust.\n>");
    console_flush();
    transcript_log_update();
    EXPECT_EQ(contents(path), "earlier\nTHE ATTIC\n\n>look\nDust.\n");
    EXPECT_TRUE(transcript_log_close());
    EXPECT_EQ(contents(path), "earlier\nTHE ATTIC\n\n>look\nDust.\n>\n");
    EXPECT_FALSE(transcript_log_open((folder / "missing" / "log.txt").string().c_str()));
}

}  // namespace
