// Branches, DBcc, Scc, JMP, JSR, RTS and NOP, and the compact RTS and BSR.
// None of them changes a flag; the signed conditions ignore V.
#include "vm_fixture.h"

namespace {

using FlowTest = VmTest;

// Displacements count from the address after the opcode, CODE + 2, in the byte and the word forms
// alike: BRA.S +4 lands on CODE + 6 and BRA.W 0x0010 on CODE + 0x12. A low opcode byte of 0
// selects the displacement word. 0xFF is a plain -1 and does not announce a longer displacement.
TEST_F(FlowTest, Branches) {
    // For a call the base of the target and the return address can differ. BSR.W with 0x0100 goes
    // to CODE + 2 + 0x100 but pushes CODE + 4, past its displacement word. A7 starts at 0xFFFE, so
    // one pushed long leaves it at 0xFFFA. A word branch that is not taken must still step over
    // its displacement, or the next fetch would run it as an opcode.
    run_cases({
        {.name = "BRA.S +4", .code = {0x6004}, .expect_pc = CODE + 6},
        {.name = "BRA.W: relative to the displacement word", .code = {0x6000, 0x0010}, .expect_pc = CODE + 0x12},
        {.name = "BRA.S with 0xFF is -1", .code = {0x60FF}, .expect_pc = CODE + 1},
        {.name = "BRA.W to itself does not stop the game", .code = {0x6000, 0xFFFE}, .expect_pc = CODE},
        {.name = "BSR.W pushes the address after the displacement",
         .code = {0x6100, 0x0100},
         .flags = "NZVC",
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 4}},
         .expect_flags = "NZVC",
         .expect_pc = CODE + 0x102},
        {.name = "BSR.S pushes the address after the opcode",
         .code = {0x6110},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 2}},
         .expect_pc = CODE + 0x12},
        {.name = "BSR.S to itself does not stop the game",
         .code = {0x61FE},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 2}},
         .expect_pc = CODE},
        {.name = "compact BSR with the displacement in L (0xA4)",
         .code = {0xA410},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 2}},
         .expect_pc = CODE + 0x12},
        {.name = "compact BSR with a displacement word (0xA5)",
         .code = {0xA500, 0x0020},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 4}},
         .expect_pc = CODE + 0x22},
        {.name = "BEQ.W not taken skips the displacement word", .code = {0x6700, 0x0100}, .expect_pc = CODE + 4},
        {.name = "BEQ.W taken", .code = {0x6700, 0x0100}, .flags = "Z", .expect_flags = "Z", .expect_pc = CODE + 0x102},
        {.name = "BNE.S to itself when taken", .code = {0x66FE}, .expect_pc = CODE},
        {.name = "BEQ.S not taken", .code = {0x6704}, .expect_pc = CODE + 2},
        {.name = "BGE with V set and N clear is taken", .code = {0x6C04}, .flags = "V", .expect_flags = "V", .expect_pc = CODE + 6},
        {.name = "BLT with N and V set is taken", .code = {0x6D04}, .flags = "NV", .expect_flags = "NV", .expect_pc = CODE + 6},
        {.name = "BHI with C and Z clear", .code = {0x6204}, .expect_pc = CODE + 6},
    });
}

// The condition is tested first: when it holds, the counter stays as it is and execution goes on
// after the displacement word. Otherwise the low word of the register drops by one, and the branch
// is taken unless it has become 0xFFFF. DBF's condition never holds, so only the counter ends its
// loop.
TEST_F(FlowTest, DecrementAndBranch) {
    // A counter of 2 branches at 2 and at 1 and falls through at 0, so a loop entered at its top
    // runs its body three times. The decrement must not borrow from the upper word: 0x00050000
    // becomes 0x0005FFFF.
    run_cases({
        {.name = "DBF on a zero low word falls through and keeps the upper word",
         .code = {0x51CB, 0xFFFE},
         .regs = {{D3, 0x00050000}},
         .expect_regs = {{D3, 0x0005FFFF}},
         .expect_pc = CODE + 4},
        {.name = "DBF on 2 branches",
         .code = {0x51CB, 0xFFFE},
         .regs = {{D3, 0x00000002}},
         .expect_regs = {{D3, 0x00000001}},
         .expect_pc = CODE},
        {.name = "DBEQ with Z set leaves the counter",
         .code = {0x57CB, 0x0010},
         .regs = {{D3, 0x00000002}},
         .flags = "Z",
         .expect_flags = "Z",
         .expect_pc = CODE + 4},
        {.name = "DBEQ with Z clear counts and branches",
         .code = {0x57CB, 0x0010},
         .regs = {{D3, 0x00000002}},
         .flags = "NVC",
         .expect_regs = {{D3, 0x00000001}},
         .expect_flags = "NVC",
         .expect_pc = CODE + 0x12},
    });
}

// Scc writes a full byte, 0xFF when the condition holds and 0x00 when it does not, and a data
// register keeps its upper 24 bits.
TEST_F(FlowTest, SetOnCondition) {
    // The memory byte starts as 0x55 so that a false condition which wrote nothing would be
    // noticed.
    run_cases({
        {.name = "SEQ D0 with Z set", .code = {0x57C0}, .regs = {{D0, 0x12345600}}, .flags = "Z",
         .expect_regs = {{D0, 0x123456FF}}, .expect_flags = "Z"},
        {.name = "SNE (A0) with Z set", .code = {0x56D0}, .regs = {{A0, 0x2000}}, .mem = {{0x2000, SIZE_BYTE, 0x55}},
         .flags = "Z", .expect_mem = {{0x2000, SIZE_BYTE, 0x00}}, .expect_flags = "Z"},
        {.name = "ST D1", .code = {0x50C1}, .expect_regs = {{D1, 0xFF}}},
    });
}

// JMP and JSR go to the effective address itself, not to a value stored there. 6(PC) counts from
// the extension word, giving CODE + 2 + 6. A data register has no address, so that mode is
// refused.
TEST_F(FlowTest, JumpsCallsAndReturns) {
    // JSR has to read its extension words before it pushes, or 16(A0) would return into its own
    // displacement instead of CODE + 4. The push comes before the mode is refused, so JSR D0
    // leaves A7 at 0xFFFA with the return address stored.
    run_cases({
        {.name = "JMP (A0)", .code = {0x4ED0}, .regs = {{A0, 0x2468}}, .expect_pc = 0x2468},
        {.name = "JMP absolute long", .code = {0x4EF9, 0x0000, 0x2340}, .expect_pc = 0x2340},
        {.name = "JMP 6(PC)", .code = {0x4EFA, 0x0006}, .expect_pc = CODE + 8},
        {.name = "JMP D0 is refused", .code = {0x4EC0}, .regs = {{D0, 0x2000}}, .message = "illegal addressing mode for JMP"},
        {.name = "JSR (A0) pushes the address after the opcode",
         .code = {0x4E90},
         .regs = {{A0, 0x2468}},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 2}},
         .expect_pc = 0x2468},
        {.name = "JSR 16(A0) pushes the address after the displacement",
         .code = {0x4EA8, 0x0010},
         .regs = {{A0, 0x2000}},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 4}},
         .expect_pc = 0x2010},
        {.name = "JSR D0 pushes, then is refused",
         .code = {0x4E80},
         .regs = {{D0, 0x2000}},
         .expect_regs = {{A7, 0xFFFA}},
         .expect_mem = {{0xFFFA, SIZE_LONG, CODE + 2}},
         .message = "illegal addressing mode for JSR"},
        {.name = "RTS", .code = {0x4E75}, .regs = {{A7, 0x3000}}, .mem = {{0x3000, SIZE_LONG, 0x2222}},
         .expect_regs = {{A7, 0x3004}}, .expect_pc = 0x2222},
        {.name = "compact RTS (0xA2)", .code = {0xA2FD}, .regs = {{A7, 0x3000}}, .mem = {{0x3000, SIZE_LONG, 0x2222}},
         .expect_regs = {{A7, 0x3004}}, .expect_pc = 0x2222},
        {.name = "compact RTS (0xA3)", .code = {0xA300}, .regs = {{A7, 0x3000}}, .mem = {{0x3000, SIZE_LONG, 0x4444}},
         .expect_regs = {{A7, 0x3004}}, .expect_pc = 0x4444},
        {.name = "NOP", .code = {0x4E71}, .flags = "NZVC", .expect_flags = "NZVC"},
    });
}

}  // namespace
