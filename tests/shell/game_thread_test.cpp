// The hand-over between the UI thread (the test) and the game thread, which
// runs the scripted game. Run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include "shell/game_thread.h"
#include "shell_fixture.h"

namespace {

bool open(const std::wstring& path) { return shell_request_game(path.c_str()) == 1; }

// The game loaded last is waiting for its `reads`th line.
bool waiting_in(const std::string& path, int reads = 1) {
    return fake_game_wait([&](const FakeGameLog& log) {
               return !log.loads.empty() && log.loads.back() == path && log.reads_started >= reads;
           }) &&
           eventually([] { return shell_signals.input_active.load() != 0; });
}

TEST_F(GameThreadTest, IdleThreadLoadsTheGameWithItsPictureAndHintFiles) {
    ASSERT_TRUE(open(L"/games/cave.omb"));
    ASSERT_TRUE(waiting_in("/games/cave.omb"));
    FakeGameLog log = fake_game_log();
    EXPECT_EQ(log.picture_paths.back(), "/games/cave.gfx");
    EXPECT_EQ(log.hint_paths.back(), "/games/cave.hnt");
    EXPECT_EQ(log.unloads, 0);
    type(L"look");
    press_enter();
    ASSERT_TRUE(fake_game_wait([](const FakeGameLog& l) { return l.lines.size() == 1; }));
    EXPECT_EQ(fake_game_log().lines[0], "look");
}

TEST_F(GameThreadTest, OpeningWhileAGameWaitsForInputStopsItAndKeepsTheTypedText) {
    ASSERT_TRUE(open(L"first.omb"));
    ASSERT_TRUE(waiting_in("first.omb"));
    type(L"lo");
    ASSERT_TRUE(open(L"second.omb"));
    ASSERT_TRUE(waiting_in("second.omb"));
    FakeGameLog log = fake_game_log();
    EXPECT_EQ(log.abandoned_reads, 1);
    EXPECT_EQ(log.unloads, 1);
    EXPECT_EQ(log.loads, (std::vector<std::string>{"first.omb", "second.omb"}));
    EXPECT_EQ(typed_text(), L"lo");
    // The wake-up that stopped the old read is not taken for a line by the new game.
    settle();
    EXPECT_TRUE(fake_game_log().lines.empty());
    type(L"ok");
    press_enter();
    ASSERT_TRUE(fake_game_wait([](const FakeGameLog& l) { return l.lines.size() == 1; }));
    EXPECT_EQ(fake_game_log().lines[0], "look");
}

TEST_F(GameThreadTest, OpeningWhileOutputIsHeldWaitsForAKey) {
    // Nine text rows: the game sends no status line, and the text has every row.
    fake.metrics.text_height = 90;
    ASSERT_TRUE(console_relayout());
    ASSERT_TRUE(open(L"chatty.omb"));
    ASSERT_TRUE(eventually([] { return shell_signals.page_full.load() == 1 && paragraphs().size() == 9; }));
    ASSERT_TRUE(open(L"next.omb"));
    settle();
    FakeGameLog log = fake_game_log();
    EXPECT_EQ(log.loads.size(), 1u);
    EXPECT_EQ(log.unloads, 0);
    EXPECT_EQ(paragraphs().back(), L"line 8\n");
    type(L"k");
    ASSERT_TRUE(waiting_in("next.omb"));
    log = fake_game_log();
    EXPECT_EQ(log.unloads, 1);
    EXPECT_EQ(log.abandoned_reads, 0);
    // The old game ran on to the end of the line it was held on, and no further.
    EXPECT_EQ(paragraphs().back(), L"> ");
    EXPECT_EQ(paragraphs()[paragraphs().size() - 2], L"line 9\n");
}

TEST_F(GameThreadTest, OpeningTwiceInQuickSuccessionEndsWithTheGameNamedLast) {
    // Room for every game's prompt, so that no page fills and holds one of them.
    fake.metrics.text_height = 1000;
    ASSERT_TRUE(console_relayout());
    ASSERT_TRUE(open(L"a.omb"));
    ASSERT_TRUE(waiting_in("a.omb"));
    for (int k = 0; k < 20; ++k) ASSERT_TRUE(open(L"b" + std::to_wstring(k) + L".omb"));
    ASSERT_TRUE(open(L"last.omb"));
    ASSERT_TRUE(waiting_in("last.omb"));
    FakeGameLog log = fake_game_log();
    EXPECT_EQ(log.unloads, static_cast<int>(log.loads.size()) - 1);
    EXPECT_EQ(log.picture_paths.back(), "last.gfx");
    type(L"x");
    press_enter();
    ASSERT_TRUE(fake_game_wait([](const FakeGameLog& l) { return !l.lines.empty(); }));
    EXPECT_EQ(fake_game_log().lines, (std::vector<std::string>{"x"}));
}

TEST_F(GameThreadTest, GameThatFailsToLoadLeavesTheThreadWaitingForAnother) {
    ASSERT_TRUE(open(L"fail.omb"));
    ASSERT_TRUE(fake_game_wait([](const FakeGameLog& l) { return l.loads.size() == 1; }));
    ASSERT_TRUE(open(L"good.omb"));
    EXPECT_TRUE(waiting_in("good.omb"));
    EXPECT_EQ(fake_game_log().unloads, 0);
}

// A game that ended by itself leaves game_running set, so the next request
// also sets line_ready_event; the next game must still wait for the player.
TEST_F(GameThreadTest, NextGameAfterOneThatEndedWaitsForThePlayer) {
    ASSERT_TRUE(open(L"short.omb"));
    ASSERT_TRUE(eventually([] { return paragraphs().size() == 1; }));
    ASSERT_TRUE(open(L"after.omb"));
    ASSERT_TRUE(waiting_in("after.omb"));
    settle();
    EXPECT_TRUE(fake_game_log().lines.empty());
    EXPECT_EQ(fake_game_log().abandoned_reads, 0);
}

TEST_F(GameThreadTest, UndoReachesTheGameAsOneValue) {
    ASSERT_TRUE(open(L"g.omb"));
    ASSERT_TRUE(waiting_in("g.omb"));
    type(L"#undo");
    press_enter();
    ASSERT_TRUE(waiting_in("g.omb", 2));
    EXPECT_EQ(fake_game_log().lines, (std::vector<std::string>{"<undo>"}));
}

TEST_F(GameThreadTest, ShutdownWhileOutputIsHeldEndsTheThread) {
    ASSERT_TRUE(open(L"chatty.omb"));
    ASSERT_TRUE(eventually([] { return shell_signals.page_full.load() == 1; }));
    shell_stop();  // would hang if the held commit kept waiting
    EXPECT_EQ(fake_game_log().unloads, 1);
}

TEST_F(GameThreadTest, ShutdownWhileAGameWaitsForInputEndsTheThread) {
    ASSERT_TRUE(open(L"g.omb"));
    ASSERT_TRUE(waiting_in("g.omb"));
    shell_stop();
    EXPECT_EQ(fake_game_log().unloads, 1);
    EXPECT_EQ(fake_game_log().abandoned_reads, 1);
}

}  // namespace
