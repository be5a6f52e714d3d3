// One step around the instruction, the opcode map, the service-trap
// hand-over, line F in each version, the final self-branch, and every message
// for an opcode the machine does not have.
#include <set>

#include "vm/dispatch.h"
#include "vm/hooks.h"
#include "vm_fixture.h"

namespace {

using StepTest = VmTest;

// Sample opcodes for every row of the map, the edges of each range included,
// with the instruction each must select.
struct MapCase {
    uint16_t opcode;
    // Compared by address, so each template instantiation counts as an instruction of its own: the
    // byte, word and long moves differ, and so do two unsupported opcodes with different messages.
    VmInstruction instruction;
};

// Shared by two tests: one checks what each sample selects, the other that the samples together
// touch every row, so a new row needs a sample here. Neighbours on both sides of an exception
// matter most: 0x60FE ends the game while 0x6000 and 0x60FF are plain branches, and 0x8F0F is
// unsupported while 0x8F10 is an OR.
const MapCase MAP_CASES[] = {
    {0x003C, vm_op_ori_ccr}, {0x007C, vm_op_ori_ccr}, {0x0000, vm_op_ori}, {0x00BC, vm_op_ori}, {0x00FF, vm_op_ori},
    {0x023C, vm_op_andi_ccr}, {0x027C, vm_op_andi_ccr}, {0x0240, vm_op_andi}, {0x04FF, vm_op_subi},
    {0x0600, vm_op_addi}, {0x0800, vm_op_bit_immediate}, {0x08FF, vm_op_bit_immediate},
    {0x0A3C, vm_op_eori_ccr}, {0x0A7C, vm_op_eori_ccr}, {0x0A3D, vm_op_eori}, {0x0C00, vm_op_cmpi},
    {0x0E00, vm_op_bit_register}, {0x0EFF, vm_op_bit_register}, {0x0100, vm_op_bit_register},
    {0x0F08, vm_op_bit_register}, {0x0108, vm_op_bit_register},
    {0x1000, vm_op_move<SIZE_BYTE>}, {0x1FFF, vm_op_move<SIZE_BYTE>}, {0x2000, vm_op_move<SIZE_LONG>},
    {0x2F7F, vm_op_move<SIZE_LONG>}, {0x3000, vm_op_move<SIZE_WORD>}, {0x3FFF, vm_op_move<SIZE_WORD>},
    {0x4000, vm_op_unsupported<"unimplemented instructions NEGX and MOVE SR,xx">},
    {0x42C0, vm_op_unsupported<"unimplemented instruction MOVE CCR,xx">}, {0x42BF, vm_op_clr},
    {0x44C0, vm_op_move_to_ccr}, {0x44FF, vm_op_move_to_ccr}, {0x44BF, vm_op_neg},
    {0x46C0, vm_op_unsupported<"unimplemented instruction MOVE xx,SR">}, {0x4600, vm_op_not},
    {0x4840, vm_op_swap}, {0x4847, vm_op_swap}, {0x4880, vm_op_ext_word}, {0x48C7, vm_op_ext_long},
    {0x4848, vm_op_pea}, {0x487F, vm_op_pea}, {0x4800, vm_op_movem_store}, {0x4888, vm_op_movem_store},
    {0x48E7, vm_op_movem_store},
    {0x4AC0, vm_op_unsupported<"unimplemented instruction TAS">}, {0x4AFC, vm_op_unsupported<"unimplemented instruction TAS">},
    {0x4ABF, vm_op_tst}, {0x4C00, vm_op_movem_load}, {0x4CFF, vm_op_movem_load},
    {0x4E75, vm_op_rts}, {0x4E71, vm_op_nop}, {0x4EC0, vm_op_jmp}, {0x4EFF, vm_op_jmp}, {0x4E80, vm_op_jsr},
    {0x4EBF, vm_op_jsr}, {0x4E00, vm_op_unsupported<"unimplemented instructions 0x4EXX">},
    {0x4E7F, vm_op_unsupported<"unimplemented instructions 0x4EXX">},
    {0x41C0, vm_op_lea}, {0x4FFF, vm_op_lea}, {0x4180, vm_op_unsupported<"unimplemented instruction CHK">},
    {0x4FBF, vm_op_unsupported<"unimplemented instruction CHK">},
    {0x51C8, vm_op_dbcc}, {0x5FCF, vm_op_dbcc}, {0x50C0, vm_op_scc}, {0x5FD0, vm_op_scc}, {0x50C7, vm_op_scc},
    {0x5000, vm_op_addq}, {0x5EBF, vm_op_addq}, {0x5100, vm_op_subq}, {0x5FBF, vm_op_subq},
    {0x60FE, vm_op_end_of_game}, {0x6000, vm_op_bra}, {0x60FF, vm_op_bra}, {0x61FE, vm_op_bsr},
    {0x6200, vm_op_bcc}, {0x6FFE, vm_op_bcc}, {0x7000, vm_op_moveq}, {0x7FFF, vm_op_moveq},
    {0x80C0, vm_op_unsupported<"unimplemented instructions DIVS and DIVU">},
    {0x8FFF, vm_op_unsupported<"unimplemented instructions DIVS and DIVU">},
    {0x8100, vm_op_unsupported<"unimplemented instruction SBCD">},
    {0x8F0F, vm_op_unsupported<"unimplemented instruction SBCD">}, {0x8F10, vm_op_or}, {0x8000, vm_op_or},
    {0x80BF, vm_op_or}, {0x90C0, vm_op_suba}, {0x9FFF, vm_op_suba}, {0x9000, vm_op_sub}, {0x9F08, vm_op_sub},
    {0xA000, vm_op_service_trap}, {0xA1FF, vm_op_service_trap}, {0xACFF, vm_op_service_trap},
    {0xAF00, vm_op_service_trap}, {0xA200, vm_op_rts}, {0xA3FF, vm_op_rts}, {0xA400, vm_op_bsr},
    {0xA5FE, vm_op_bsr}, {0xA6C0, vm_op_unsupported<"unimplemented instructions LINE_A #$6C0-#$6FF">},
    {0xA7FF, vm_op_unsupported<"unimplemented instructions LINE_A #$6C0-#$6FF">}, {0xA600, vm_op_tst},
    {0xA7BF, vm_op_tst}, {0xA800, vm_op_movem_store}, {0xA9FF, vm_op_movem_store}, {0xAA00, vm_op_movem_load},
    {0xABFF, vm_op_movem_load}, {0xB0C0, vm_op_cmpa}, {0xBFFF, vm_op_cmpa}, {0xB000, vm_op_cmp},
    {0xBEBF, vm_op_cmp}, {0xB100, vm_op_eor}, {0xBF08, vm_op_eor},
    {0xC0C0, vm_op_unsupported<"unimplemented instruction MULU">},
    {0xCEFF, vm_op_unsupported<"unimplemented instruction MULU">}, {0xC000, vm_op_and}, {0xCEBF, vm_op_and},
    {0xC140, vm_op_exg_data}, {0xCF47, vm_op_exg_data}, {0xC148, vm_op_exg_address}, {0xC388, vm_op_exg_data_address},
    {0xC1C0, vm_op_unsupported<"unimplemented instruction MULS">},
    {0xCFFF, vm_op_unsupported<"unimplemented instruction MULS">}, {0xC100, vm_op_and}, {0xC181, vm_op_and},
    {0xD0C0, vm_op_adda}, {0xDFFF, vm_op_adda}, {0xD000, vm_op_add}, {0xDFBF, vm_op_add},
    {0xE000, vm_op_shift}, {0xEFFF, vm_op_shift}, {0xF000, vm_op_line_f}, {0xFFFF, vm_op_line_f},
};

TEST(DispatchMap, EachSampleSelectsItsInstruction) {
    for (const MapCase& c : MAP_CASES) {
        const DispatchRow* row = vm_dispatch_row(c.opcode);
        // Fatal for the test, because the next check dereferences the row.
        ASSERT_NE(row, nullptr) << std::hex << "opcode 0x" << c.opcode;
        EXPECT_EQ(row->instruction, c.instruction)
            << std::hex << "opcode 0x" << c.opcode << " selects \"" << row->meaning << "\"";
    }
}

TEST(DispatchMap, EveryOpcodeHasARow) {
    // The counter is wider than an opcode on purpose: a 16-bit one would wrap from 0xFFFF to 0 and
    // the loop would never end.
    for (uint32_t opcode = 0; opcode < 0x10000; ++opcode) {
        ASSERT_NE(vm_dispatch_row(static_cast<uint16_t>(opcode)), nullptr) << std::hex << "opcode 0x" << opcode;
    }
}

// Finds rows that no sample selects, including one that can never be selected because other rows
// take all its opcodes. It compares row addresses, so vm_dispatch_row must return pointers into
// DISPATCH_ROWS itself and not to copies.
TEST(DispatchMap, TheSamplesReachEveryRow) {
    std::set<const DispatchRow*> reached;
    for (const MapCase& c : MAP_CASES) reached.insert(vm_dispatch_row(c.opcode));
    for (const DispatchRow& row : DISPATCH_ROWS) {
        EXPECT_TRUE(reached.count(&row)) << "no sample opcode for \"" << row.meaning << "\"";
    }
}

// An unsupported opcode must leave one fault with the exact text, move pc by one word and change
// nothing else. The machine also keeps running, since run_case expects vm_step to return 1.
TEST_F(StepTest, UnsupportedOpcodesReportAndActAsOneWord) {
    struct Unsupported {
        uint16_t opcode;
        const char* message;
    };
    const Unsupported cases[] = {
        {0x4000, "unimplemented instructions NEGX and MOVE SR,xx"},
        {0x40FF, "unimplemented instructions NEGX and MOVE SR,xx"},
        {0x42C0, "unimplemented instruction MOVE CCR,xx"},
        {0x46FF, "unimplemented instruction MOVE xx,SR"},
        {0x4AC0, "unimplemented instruction TAS"},
        {0x4AFC, "unimplemented instruction TAS"},
        {0x4E73, "unimplemented instructions 0x4EXX"},
        {0x4E56, "unimplemented instructions 0x4EXX"},
        {0x4180, "unimplemented instruction CHK"},
        {0x4F00, "unimplemented instruction CHK"},
        {0x80C0, "unimplemented instructions DIVS and DIVU"},
        {0x81FF, "unimplemented instructions DIVS and DIVU"},
        {0x8100, "unimplemented instruction SBCD"},
        {0x8F0F, "unimplemented instruction SBCD"},
        {0xC0C0, "unimplemented instruction MULU"},
        {0xC1C0, "unimplemented instruction MULS"},
        {0xA6C0, "unimplemented instructions LINE_A #$6C0-#$6FF"},
        {0xA7FF, "unimplemented instructions LINE_A #$6C0-#$6FF"},
    };
    for (const Unsupported& c : cases) {
        // The second word, 0x1234, is there to be left alone. By default run_case expects pc after
        // all the code, CODE + 4 here, so expect_pc has to be given as CODE + 2. The register
        // values and flags are nonzero so that a stray clear would show up.
        run_case({.name = c.message, .code = {c.opcode, 0x1234}, .regs = {{D0, 0x11}, {A0, 0x2000}}, .flags = "ZC",
                  .expect_flags = "ZC", .expect_pc = CODE + 2, .message = c.message});
    }
}

TEST_F(StepTest, StoppedMachineDoesNothing) {
    code({0x4E71});
    // A stopped machine must return before the fetch, so neither pc nor the instruction count
    // moves.
    machine.running = 0;
    EXPECT_EQ(vm_step(), 0);
    EXPECT_EQ(machine.pc, CODE);
    EXPECT_EQ(machine.instruction_count, 0u);
}

TEST_F(StepTest, CountsEveryFetchedOpcodeAndWraps) {
    code({0x4E71, 0x4E73, 0xA0FD});
    // Three steps below the wrap: the NOP gives 0xFFFFFFFE, the unsupported opcode 0xFFFFFFFF and
    // the service trap 0. An instruction kind that was not counted, or was counted twice, would
    // miss these values.
    machine.instruction_count = 0xFFFFFFFD;
    vm_step();  // a NOP
    vm_step();  // an unsupported opcode
    EXPECT_EQ(machine.instruction_count, 0xFFFFFFFFu);
    vm_step();  // a service trap
    EXPECT_EQ(machine.instruction_count, 0u);
    EXPECT_EQ(vm_instruction_count(), 0u);
}

TEST_F(StepTest, CheckpointStillRunsTheInstructionOnce) {
    // Whether the snapshot is taken is seen by the services' own tests; here the
    // instruction at the checkpoint must run and count exactly once.
    code({0x5280});
    // The opcode 0x5280 is ADDQ.L #1,D0, so D0 shows how often the instruction ran: 0 would mean
    // that the checkpoint swallowed it, 2 that it ran again after the hook.
    machine.checkpoint_pc = CODE;
    EXPECT_EQ(vm_step(), 1);
    EXPECT_EQ(vm_events.checkpoints, 1);
    EXPECT_EQ(reg(D0), 1u);
    EXPECT_EQ(machine.instruction_count, 1u);
    EXPECT_EQ(machine.pc, CODE + 2);
}

TEST_F(StepTest, FinalSelfBranchFlushesAndStops) {
    code({0x60FE});
    // The step that executes the self-branch already returns 0, which is why this test cannot use
    // run_case. The branch is counted and pc stays on it.
    EXPECT_EQ(vm_step(), 0);
    EXPECT_EQ(vm_events.game_overs, 1);
    EXPECT_EQ(machine.running, 0);
    EXPECT_EQ(machine.pc, CODE);
    EXPECT_EQ(machine.instruction_count, 1u);
    // A further step finds the machine stopped: it must not count again or announce the end of the
    // game a second time.
    EXPECT_EQ(vm_step(), 0);
    EXPECT_EQ(machine.instruction_count, 1u);
    EXPECT_EQ(vm_events.game_overs, 1);
}

// Only the opcode 0x60FE ends the game, not the fact that a branch lands on itself. In both forms
// here the displacement is -2 from CODE + 2, which leads back to CODE.
TEST_F(StepTest, OtherBranchesToThemselvesKeepRunning) {
    code({0x6000, 0xFFFE});  // BRA.W to itself
    EXPECT_EQ(vm_step(), 1);
    EXPECT_EQ(machine.pc, CODE);
    code({0x67FE});  // BEQ.S to itself, taken
    // BEQ is taken only with Z set; otherwise pc would move on to CODE + 2 and the case would
    // prove nothing.
    set_flags("Z");
    EXPECT_EQ(vm_step(), 1);
    EXPECT_EQ(machine.pc, CODE);
    EXPECT_EQ(vm_events.game_overs, 0);
}

TEST_F(StepTest, ServiceTrapsAreHandedOverAfterTheOpcode) {
    for (uint16_t opcode : {0xA0FD, 0xA100, 0xAC12, 0xADF0, 0xAE80, 0xAF01}) {
        // A fresh image for each opcode also clears vm_events, so the trap list and the count
        // below belong to this opcode alone.
        use_image(4);
        code({opcode});
        set_reg(D0, 0x1234);
        set_flags("NC");
        EXPECT_EQ(vm_step(), 1);
        EXPECT_EQ(machine.pc, CODE + 2) << std::hex << opcode;
        // The whole opcode stays readable in the machine after the hand-over, while the trap hook
        // records only its low byte: for 0xAC12 the list holds 0x12. The processor itself leaves
        // D0 and the flags as they were.
        EXPECT_EQ(machine.opcode_high, opcode >> 8);
        EXPECT_EQ(machine.opcode_low, opcode & 0xFF);
        EXPECT_EQ(machine.instruction_count, 1u);
        EXPECT_EQ(reg(D0), 0x1234u);
        EXPECT_EQ(flag_text(), "NC");
        EXPECT_EQ(vm_events.traps, std::vector<uint8_t>{static_cast<uint8_t>(opcode & 0xFF)});
        EXPECT_TRUE(vm_events.faults.empty());
    }
}

// Line F. In these cases the table base is 0x8000, numbers below 0x10 call
// directly, and the call address is 0x4000.
class LineFTest : public VmTest {
protected:
    // The line-F fields are set after the image is made, and a test that needs another table base
    // overrides it after this call.
    void use_line_f_image(uint8_t version, uint32_t size = 0x10000) {
        use_image(version, size);
        machine.line_f_call_address = 0x4000;
        machine.line_f_table_base = 0x8000;
        machine.line_f_direct_limit = 0x10;
    }
};

// Version 0 makes no call: the character in D1 is printed, 0x41 as "A". run_case checks that pc
// moves by one word and that registers, flags and memory stay unchanged, so the line-F addresses
// need no set-up here.
TEST_F(LineFTest, VersionZeroPrintsAndChangesNothingElse) {
    run_case({.name = "0xF000 with D1 = 0x41", .code = {0xF000}, .regs = {{D1, 0x00000041}}, .flags = "ZC",
              .expect_flags = "ZC", .version = 0});
    EXPECT_EQ(vm_events.printed, "A");
}

// Version 1 ignores the table, the limit and the rest of the opcode. Even 0xF800, with the bit
// that selects a jump in newer versions, calls 0x4000 and pushes the return address CODE + 2,
// which takes A7 from 0xFFFE to 0xFFFA.
TEST_F(LineFTest, VersionOneAlwaysCalls) {
    for (uint16_t opcode : {0xF000, 0xF800, 0xFFFF}) {
        use_line_f_image(1);
        code({opcode});
        vm_step();
        EXPECT_EQ(machine.pc, 0x4000u);
        EXPECT_EQ(reg(A7), 0xFFFAu);
        EXPECT_EQ(long_at(0xFFFA), CODE + 2);
    }
}

// Bit 0x0800 of the opcode selects the jump form but is not part of the number, so 0xF020 and
// 0xF820 share entry 0x20. Numbers below the limit of 0x10 call in both forms. From the limit up,
// the target is the entry's own address plus its signed word: 0x8FBE + 0xFF00 (-0x100) = 0x8EBE.
TEST_F(LineFTest, NewerVersionsCallOrJumpThroughTheTable) {
    struct LineFCase {
        uint8_t version;
        uint16_t opcode;
        uint32_t pc;
        bool pushes;
    };
    const LineFCase cases[] = {
        {2, 0xF005, 0x4000, true},   // below the direct limit: the call address
        {2, 0xF80F, 0x4000, true},   // the jump form below the limit calls too
        {2, 0xF020, 0x8EBE, true},   // entry 0x20 at 0x8FBE holds 0xFF00
        {2, 0xF820, 0x8EBE, false},  // the jump form uses the same entry, no push
        {3, 0xF020, 0x8EBE, true},
        {4, 0xF820, 0x8EBE, false},
        {5, 0xF020, 0x8EBE, true},   // later versions behave as 4
    };
    for (const LineFCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "version " << int(c.version) << std::hex << " opcode 0x" << c.opcode);
        use_line_f_image(c.version);
        set_word(0x8FBE, 0xFF00);
        code({c.opcode});
        vm_step();
        EXPECT_EQ(machine.pc, c.pc);
        // A call leaves A7 four bytes lower; a jump must leave it at its starting value.
        EXPECT_EQ(reg(A7), c.pushes ? 0xFFFAu : 0xFFFEu);
        if (c.pushes) {
            EXPECT_EQ(long_at(0xFFFA), CODE + 2);
        }
    }
}

TEST_F(LineFTest, OnlyTheEntryAddressWrapsAt64KiB) {
    // Base 0xF800, k = 0x20: the entry is 0x107BE reduced to 0x07BE; the target
    // entry + offset is not reduced.
    use_line_f_image(4, 0x20000);
    machine.line_f_table_base = 0xF800;
    set_word(0x07BE, 0x7FFF);
    code({0xF820});
    vm_step();
    // 0x07BE + 0x7FFF, the largest positive offset.
    EXPECT_EQ(machine.pc, 0x87BDu);

    use_line_f_image(4, 0x20000);
    machine.line_f_table_base = 0x0000;
    set_word(0x0FBE, 0x7000);  // k = 0x20 from base 0: entry 0x0FBE
    code({0xF820});
    vm_step();
    // The plain case for comparison, where nothing wraps: 0x0FBE + 0x7000.
    EXPECT_EQ(machine.pc, 0x7FBEu);

    use_line_f_image(4, 0x20000);
    machine.line_f_table_base = 0xF100;
    set_word(0x00BE, 0x8000);  // entry 0x100BE reduced to 0x00BE, offset negative
    code({0xF820});
    vm_step();
    // The offset is sign-extended to 32 bits: 0x00BE + 0xFFFF8000 = 0xFFFF80BE. A target cut to 16
    // bits would give 0x80BE instead.
    EXPECT_EQ(machine.pc, 0xFFFF80BEu);
}

// A batch runs to its budget, or ends early: after a service trap, when the
// machine stops, or before the checkpoint unless the batch begins there.
struct BatchCase {
    const char* name;
    std::vector<uint16_t> code;
    // The largest number of instructions that the batch may run.
    uint32_t budget;
    uint32_t checkpoint = VM_NO_CHECKPOINT;
    // The image is fresh, so the machine's total count is also the number of instructions run by
    // this batch.
    uint32_t expect_count;
    uint32_t expect_pc;
    // The value vm_run must return: 0 only in the case where the final self-branch stops the
    // machine.
    uint8_t expect_running = 1;
    int expect_traps = 0;
    int expect_checkpoints = 0;
};

TEST_F(StepTest, BatchesEndAtTheirBudgetATrapAStopOrTheCheckpoint) {
    constexpr uint16_t NOP = 0x4E71;
    // The trap and the self-branch count as executed, giving 2 in each case, but pc moves past the
    // trap and stays on the branch. With a checkpoint ahead, the batch stops in front of it after
    // 2 instructions without calling the hook. When the batch begins at the checkpoint, the hook
    // is called once and the full budget of 3 still runs.
    const BatchCase cases[] = {
        {"budget", {NOP, NOP, NOP, NOP}, 3, VM_NO_CHECKPOINT, 3, CODE + 6},
        {"no budget", {NOP}, 0, VM_NO_CHECKPOINT, 0, CODE},
        {"service trap", {NOP, 0xA0FD, NOP, NOP}, 10, VM_NO_CHECKPOINT, 2, CODE + 4, 1, 1},
        {"checkpoint ahead", {NOP, NOP, NOP, NOP}, 10, CODE + 4, 2, CODE + 4},
        {"checkpoint first", {NOP, NOP, NOP, NOP}, 3, CODE, 3, CODE + 6, 1, 0, 1},
        {"final self-branch", {NOP, 0x60FE, NOP}, 10, VM_NO_CHECKPOINT, 2, CODE + 2, 0},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        use_image(4);
        // The words are written one by one because code() takes an initializer list and these come
        // from a vector; pc must then be set by hand.
        for (uint32_t i = 0; i < c.code.size(); ++i) set_word(CODE + 2 * i, c.code[i]);
        machine.pc = CODE;
        machine.checkpoint_pc = c.checkpoint;
        EXPECT_EQ(vm_run(c.budget), c.expect_running);
        EXPECT_EQ(machine.instruction_count, c.expect_count);
        EXPECT_EQ(machine.pc, c.expect_pc);
        EXPECT_EQ(vm_events.traps.size(), static_cast<size_t>(c.expect_traps));
        EXPECT_EQ(vm_events.checkpoints, c.expect_checkpoints);
    }
}

}  // namespace
