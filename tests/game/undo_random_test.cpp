/*
 * Checks the random generator and the undo snapshots. The undo tests load a small game file and
 * play turns by changing state and calling game_undo_snapshot, as at the game's checkpoint. They
 * then undo directly or by typing "#undo" at an input service. Going back needs two snapshots,
 * because the newest belongs to the current turn and the one before it is restored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/image.h"
#include "game/services.h"
#include "support/game_file.h"
#include "support/test_host.h"
#include "vm/machine.h"

namespace {

TEST(Random, FollowsItsRecurrence) {
    test_host_reset();
    game_random_seed(0);
    EXPECT_EQ(game_random(), 12345u);
    EXPECT_EQ(game_random(), 1406932606u);
    EXPECT_EQ(game_random(), 654583775u);
    game_random_seed(1);
    EXPECT_EQ(game_random(), 1103527590u);
    // Without the cut to 31 bits this seed would give 3191464396, which is above 0x7FFFFFFF.
    game_random_seed(0xFFFFFFFF);
    EXPECT_LE(game_random(), 0x7FFFFFFFu);
}

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_host_reset();
        GameFile file;
        file.undo_size = 16;
        file.undo_checkpoint_pc = 0x40;
        ASSERT_EQ(load_game_file(file), LOAD_OK);
    }
    void TearDown() override { test_host_reset(); }

    // A turn as the game plays it: the state changes, then the checkpoint is passed.
    static void turn(uint8_t marker) {
        game.memory[0] = marker;
        game.memory[16] = marker;  // beyond the undo size: never restored
        vm_write_reg(3, SIZE_LONG, marker);
        machine.pc = 0x40;
        machine.instruction_count = marker * 100u;
        game_undo_snapshot();
    }

    static void trap(uint8_t number) {
        machine.opcode_low = number;
        game_service_trap();
    }
};

TEST_F(UndoTest, NeedsTwoCheckpointsAndGoesBackOneTurn) {
    EXPECT_FALSE(game_undo()) << "right after loading";
    turn(1);
    EXPECT_FALSE(game_undo()) << "after one checkpoint";
    turn(2);
    turn(3);
    machine.flag_z = FLAG_SET;
    // Turn 4 is under way but has not reached its checkpoint, so undo drops both this change and
    // turn 3 and brings back 2.
    game.memory[0] = 4;
    vm_write_reg(3, SIZE_LONG, 4);
    machine.pc = 0x80;

    int flushes = test_host.flushes;
    EXPECT_TRUE(game_undo());
    EXPECT_EQ(test_host.flushes, flushes + 1);
    EXPECT_EQ(game.memory[0], 2) << "the turn before the current one";
    EXPECT_EQ(game.memory[16], 3);
    EXPECT_EQ(vm_read_reg(3, SIZE_LONG), 2u);
    EXPECT_EQ(machine.pc, 0x40u);
    EXPECT_EQ(machine.instruction_count, 200u);
    EXPECT_EQ(machine.flag_z, FLAG_SET) << "flags are not part of a snapshot";
    EXPECT_FALSE(game_undo()) << "a second undo in a row";

    // The restored checkpoint takes a snapshot at once; one more turn makes undo possible again.
    turn(2);
    // The undo used up the older snapshot, so passing the restored checkpoint again leaves just
    // one to count on.
    EXPECT_FALSE(game_undo());
    turn(5);
    EXPECT_TRUE(game_undo());
    EXPECT_EQ(game.memory[0], 2);
}

// The loaded file lets 238 restart the game, after which two new checkpoints are needed before
// undo works.
TEST_F(UndoTest, RestartForgetsTheSnapshots) {
    turn(1);
    turn(2);
    trap(238);
    EXPECT_FALSE(game_undo());
    turn(1);
    EXPECT_FALSE(game_undo());
    turn(2);
    EXPECT_TRUE(game_undo());
}

TEST_F(UndoTest, TypedUndoAtReadCharacterResumesTheGame) {
    turn(1);
    turn(2);
    machine.pc = 0x90;
    // Set after the last checkpoint, so neither this value nor a typed character may remain in D1.
    vm_write_reg(1, SIZE_LONG, 0x55);
    test_host_type("#undo");
    trap(0);
    EXPECT_EQ(test_host.output, "\n[Previous turn undone.]");
    EXPECT_EQ(machine.pc, 0x40u);
    EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 0u) << "D1 as restored, not the character";
}

TEST_F(UndoTest, TypedUndoAtLineInputEndsTheLine) {
    // Turn 1 is the one restored, so A1 must return to 0x80 and not to turn 2's 0x99.
    vm_write_reg(9, SIZE_LONG, 0x80);
    turn(1);
    vm_write_reg(9, SIZE_LONG, 0x99);
    turn(2);
    test_host_type("#undo");
    trap(225);
    EXPECT_EQ(test_host.output, "\n[Previous turn undone.]\n");
    EXPECT_EQ(vm_read_reg(9, SIZE_LONG), 0x80u) << "A1 as restored";
    EXPECT_EQ(game.memory[0x80], 0) << "nothing stored";
}

}  // namespace
