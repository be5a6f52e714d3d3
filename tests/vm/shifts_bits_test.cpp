// Shifts, rotates and bit operations. Shifts here always take in zeros: the
// arithmetic and extend forms are the logical ones, the sign is never copied,
// counts from a register are not reduced, and the memory form works on a long.
#include <cstdlib>
#include <iostream>
#include <random>

#include "vm_fixture.h"

namespace {

using ShiftTest = VmTest;
using BitTest = VmTest;

// Each case also checks that the bits above the operand size and the V flag stay as they were.
// With a count of 33, the 1 in D0 leaves the top on step 32 and step 33 pushes out a zero, so C
// ends clear although a set bit passed through it. A count of 0 pushes nothing out, which is why C
// is kept there.
TEST_F(ShiftTest, RegisterAndMemoryForms) {
    run_cases({
        {.name = "ASR.B #1 on 0x80 takes in a zero",
         .code = {0xE200},
         .regs = {{D0, 0x80}},
         .expect_regs = {{D0, 0x40}}},
        {.name = "ASR.L #8 on 0x80000000 does not copy the sign",
         .code = {0xE080},
         .regs = {{D0, 0x80000000}},
         .expect_regs = {{D0, 0x00800000}}},
        {.name = "ROL.B #1 on 0x81",
         .code = {0xE318},
         .regs = {{D0, 0xFFFFFF81}},
         .expect_regs = {{D0, 0xFFFFFF03}},
         .expect_flags = "C"},
        {.name = "ROR.W #1 on 0x0001",
         .code = {0xE258},
         .regs = {{D0, 0x00000001}},
         .expect_regs = {{D0, 0x00008000}},
         .expect_flags = "NC"},
        {.name = "ROR.L #4",
         .code = {0xE898},
         .regs = {{D0, 0x12345678}},
         .expect_regs = {{D0, 0x81234567}},
         .expect_flags = "NC"},
        {.name = "ROXL.W #1 is LSL: no X enters",
         .code = {0xE350},
         .regs = {{D0, 0x8001}},
         .flags = "C",
         .expect_regs = {{D0, 0x0002}},
         .expect_flags = "C"},
        {.name = "ROXR.B #2: C is the last bit out",
         .code = {0xE410},
         .regs = {{D0, 0x03}},
         .expect_regs = {{D0, 0x00}},
         .expect_flags = "ZC"},
        {.name = "LSL.W #8 (quick 0 means 8)",
         .code = {0xE148},
         .regs = {{D0, 0x12FF}},
         .expect_regs = {{D0, 0xFF00}},
         .expect_flags = "N"},
        {.name = "LSL.L D1,D0 with a count of 64 shifts 64 times",
         .code = {0xE3A8},
         .regs = {{D0, 0xFFFFFFFF}, {D1, 64}},
         .flags = "V",
         .expect_regs = {{D0, 0}},
         .expect_flags = "ZV"},
        {.name = "LSL.L D1,D0 takes the count's low byte whole: 33 is not 1",
         .code = {0xE3A8},
         .regs = {{D0, 1}, {D1, 0xFFFFFF21}},
         .expect_regs = {{D0, 0}},
         .expect_flags = "Z"},
        {.name = "LSL.L D1,D0 with a count of 0 keeps D0 and C; N and Z describe D0",
         .code = {0xE3A8},
         .regs = {{D0, 0x80000000}, {D1, 0x100}},
         .flags = "ZVC",
         .expect_flags = "NVC"},
        {.name = "ASL (A0) shifts the long at A0",
         .code = {0xE1D0},
         .regs = {{A0, 0x2000}},
         .mem = {{0x2000, SIZE_LONG, 0xC0000001}},
         .expect_mem = {{0x2000, SIZE_LONG, 0x80000002}},
         .expect_flags = "NC"},
        {.name = "LSR (A0) shifts the long at A0 right",
         .code = {0xE2D0},
         .regs = {{A0, 0x2000}},
         .mem = {{0x2000, SIZE_LONG, 0x00000003}},
         .expect_mem = {{0x2000, SIZE_LONG, 0x00000001}},
         .expect_flags = "C"},
    });
}

// The single-bit loop that defines every shift, used to check the fast form.
uint32_t shift_by_steps(uint32_t value, uint32_t count, uint32_t bits, bool left, bool rotate, bool& carry) {
    // The caller passes bits as 8, 16 or 32 and a value already cut to that width; higher bits
    // left in it would move down into the result on a right shift.
    const uint32_t top = 1u << (bits - 1);
    // Shifting a 32-bit 1 by 32 is undefined in C++, so the full-width mask is written out.
    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    // With a count of 0 the loop does not run and carry keeps what the caller passed in, which is
    // the rule for C.
    for (uint32_t i = 0; i < count; ++i) {
        if (left) {
            carry = value & top;
            // The mask drops the bit that left the operand: a byte 0x81 becomes 0x102 and then
            // 0x02.
            value = (value << 1) & mask;
            // In a rotate the bit that left comes back at the other end, so 0x02 becomes 0x03. A
            // plain shift leaves the zero there.
            if (carry && rotate) value |= 1;
        } else {
            carry = value & 1;
            value >>= 1;
            if (carry && rotate) value |= top;
        }
    }
    return value;
}

TEST_F(ShiftTest, EveryFormAgreesWithShiftingOneBitAtATime) {
    const char* given = std::getenv("OMBRICE_TEST_SEED");
    // Base 0 lets the variable hold the seed in decimal or, with a 0x prefix, in hexadecimal.
    const uint32_t seed = given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 0)) : std::random_device{}();
    std::cout << "shift seed " << seed << " (set OMBRICE_TEST_SEED to replay)\n";
    SCOPED_TRACE("seed " + std::to_string(seed));
    // One generator feeds all the trials, so adding, removing or reordering a draw changes what an
    // old seed stands for.
    std::mt19937 random(seed);
    for (int trial = 0; trial < 4000; ++trial) {
        // Shift D7; a register count comes from D0-D6, whole low byte.
        const uint32_t size = random() % 3;
        // Types 0 to 3 are arithmetic, logical, extend and rotate. Only type 3 brings bits back
        // in; the other three must all give the logical result.
        const uint32_t type = random() % 4;
        const uint32_t left = random() % 2;
        const uint32_t from_register = random() % 2;
        // A count register is drawn from 0-6 because D7 holds the value being shifted. An
        // immediate field may be any of 0-7.
        const uint32_t field = from_register ? random() % 7 : random() % 8;
        const uint32_t value = random();
        // The upper 24 bits are noise that the instruction must ignore. A quarter of the draws
        // fall in 0-69, so counts around 32 and 64, where a native shift would go wrong, turn up
        // often.
        const uint32_t count_value = (random() & 0xFFFFFF00) | (random() % 4 == 0 ? random() % 70 : random() % 256);
        const uint32_t count = from_register ? count_value & 0xFF : (field == 0 ? 8 : field);
        // For example, LSL.L D1,D7 has field 1, left 1, size 2, from_register 1 and type 1, which
        // gives 0xE3AF.
        const uint16_t opcode = static_cast<uint16_t>(0xE000 | (field << 9) | (left << 8) | (size << 6) |
                                                      (from_register << 5) | (type << 3) | 7);
        // C starts at random so that a count of 0 shows whether it is kept. V starts set in every
        // trial and must still be set afterwards.
        const bool carry_before = random() % 2;
        set_reg(D7, value);
        if (from_register) set_reg(field, count_value);
        set_flags(carry_before ? "VC" : "V");
        // The image is not rebuilt between trials; writing the opcode again also puts pc back to
        // CODE.
        code({opcode});
        vm_step();

        const uint32_t bits = 8u << size;
        const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        bool carry = carry_before;
        const uint32_t want = shift_by_steps(value & mask, count, bits, left, type == 3, carry);
        SCOPED_TRACE(::testing::Message() << std::hex << "opcode 0x" << opcode << " value 0x" << value << std::dec
                                          << " count " << count);
        // Bits above the operand size must survive: ROL.B #1 on 0x12345681 gives 0x12345603.
        ASSERT_EQ(reg(D7), (value & ~mask) | want);
        ASSERT_EQ(machine.flag_c, carry ? FLAG_SET : FLAG_CLEAR);
        ASSERT_EQ(machine.flag_v, FLAG_SET);
        // Z and N describe the shifted part alone, so a byte result of 0 sets Z even when the rest
        // of D7 is not zero.
        ASSERT_EQ(machine.flag_z, want == 0 ? FLAG_SET : FLAG_CLEAR);
        ASSERT_EQ(machine.flag_n, (want >> (bits - 1)) ? FLAG_SET : FLAG_CLEAR);
    }
}

// Z tells whether the bit was clear before the operation, and the other flags keep their values.
// BCHG #3 on 0x01 finds bit 3 clear, so it sets Z and stores 0x09. In memory the number is taken
// modulo 8: D2 = 0x100 selects bit 0, and 15 selects bit 7.
TEST_F(BitTest, ImmediateAndRegisterBitNumbers) {
    run_cases({
        {.name = "BTST #9,D0 finds bit 9 in the second byte",
         .code = {0x0800, 0x0009},
         .regs = {{D0, 0x00000200}},
         .flags = "NZVC",
         .expect_flags = "NVC"},
        {.name = "BSET #33,D0 is bit 1 (modulo 32 in a register)",
         .code = {0x08C0, 0x0021},
         .regs = {{D0, 0x80000000}},
         .expect_regs = {{D0, 0x80000002}},
         .expect_flags = "Z"},
        {.name = "BCLR D1,(A0) with D1 = 15 clears bit 7 (modulo 8 in memory)",
         .code = {0x0390},
         .regs = {{D1, 0x0F}, {A0, 0x2000}},
         .mem = {{0x2000, SIZE_BYTE, 0xFF}},
         .expect_mem = {{0x2000, SIZE_BYTE, 0x7F}}},
        {.name = "BCHG #3,(A0) sets a clear bit and reports it was clear",
         .code = {0x0850, 0x0003},
         .regs = {{A0, 0x2000}},
         .mem = {{0x2000, SIZE_BYTE, 0x01}},
         .expect_mem = {{0x2000, SIZE_BYTE, 0x09}},
         .expect_flags = "Z"},
        {.name = "BSET D2,4(A0): the displacement follows the opcode",
         .code = {0x05E8, 0x0004},
         .regs = {{D2, 0x00000100}, {A0, 0x2000}},
         .expect_mem = {{0x2004, SIZE_BYTE, 0x01}},
         .expect_flags = "Z"},
        {.name = "H 0x0E takes the bit number from D7",
         .code = {0x0E00},
         .regs = {{D7, 4}, {D0, 0x10}},
         .expect_flags = ""},
        {.name = "BTST #1,#2 on an immediate destination",
         .code = {0x083C, 0x0001, 0x0002},
         .flags = "Z",
         .expect_flags = ""},
        {.name = "a MOVEP encoding is BCHG D0 on the low byte of A0",
         .code = {0x0148},
         .regs = {{D0, 3}, {A0, 0x00001000}},
         .expect_regs = {{A0, 0x00001008}},
         .expect_flags = "Z"},
    });
}

}  // namespace
