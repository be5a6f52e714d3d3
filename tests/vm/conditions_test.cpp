// The flags: N and Z from a result, the sixteen conditions, and the four
// instructions that set the flags directly.
#include "vm/conditions.h"
#include "vm/forms.h"

#include "vm_fixture.h"

namespace {

using ConditionTest = VmTest;

// For each condition code, whether it holds for the flag combinations
// N Z V C = 0000, 0001, ... 1111 (C is the lowest bit of the position).
struct ConditionRow {
    const char* name;
    const char* holds;
};

constexpr ConditionRow CONDITIONS[16] = {
    {"T", "1111111111111111"},  {"F", "0000000000000000"},  {"HI", "1010000010100000"}, {"LS", "0101111101011111"},
    {"CC", "1010101010101010"}, {"CS", "0101010101010101"}, {"NE", "1111000011110000"}, {"EQ", "0000111100001111"},
    {"VC", "1100110011001100"}, {"VS", "0011001100110011"}, {"PL", "1111111100000000"}, {"MI", "0000000011111111"},
    // The signed tests read N and Z only: GE is PL and LT is MI even with V set.
    {"GE", "1111111100000000"}, {"LT", "0000000011111111"}, {"GT", "1111000000000000"}, {"LE", "0000111111111111"},
};

TEST_F(ConditionTest, EveryConditionForEveryFlagCombination) {
    for (uint8_t code = 0; code < 16; ++code) {
        for (uint8_t flags = 0; flags < 16; ++flags) {
            machine.flag_n = (flags & 8) ? FLAG_SET : FLAG_CLEAR;
            machine.flag_z = (flags & 4) ? FLAG_SET : FLAG_CLEAR;
            machine.flag_v = (flags & 2) ? FLAG_SET : FLAG_CLEAR;
            machine.flag_c = (flags & 1) ? FLAG_SET : FLAG_CLEAR;
            const uint8_t want = CONDITIONS[code].holds[flags] == '1' ? FLAG_SET : FLAG_CLEAR;
            EXPECT_EQ(vm_test_condition(code), want) << CONDITIONS[code].name << " with NZVC " << flag_text();
            // Only the low four bits choose the condition.
            EXPECT_EQ(vm_test_condition(static_cast<uint8_t>(code | 0x60)), want) << CONDITIONS[code].name;
        }
    }
}

struct NzCase {
    uint8_t size;
    uint32_t value;
    const char* flags;
};

TEST_F(ConditionTest, NegativeAndZeroFollowTheSize) {
    const NzCase cases[] = {
        {SIZE_BYTE, 0x80, "N"},       {SIZE_BYTE, 0x00, "Z"},      {SIZE_BYTE, 0x7F, ""},
        {SIZE_WORD, 0x0080, ""},      {SIZE_WORD, 0x8000, "N"},    {SIZE_WORD, 0x0000, "Z"},
        {SIZE_LONG, 0, "Z"},          {SIZE_LONG, 0x80000000, "N"}, {SIZE_LONG, 0x00008000, ""},
    };
    for (const NzCase& c : cases) {
        set_flags("NZVC");
        if (c.size == SIZE_BYTE) vm_form_set_nz<SIZE_BYTE>(c.value);
        if (c.size == SIZE_WORD) vm_form_set_nz<SIZE_WORD>(c.value);
        if (c.size == SIZE_LONG) vm_form_set_nz<SIZE_LONG>(c.value);
        EXPECT_EQ(flag_text(), std::string(c.flags) + "VC") << "size " << int(c.size) << " value " << c.value;
    }
}

TEST_F(ConditionTest, FlagInstructions) {
    run_cases({
        {.name = "ORI #2,CCR sets V", .code = {0x003C, 0x0002}, .expect_flags = "V"},
        {.name = "ORI to SR ignores the system byte", .code = {0x007C, 0xFF0F}, .expect_flags = "NZVC"},
        {.name = "ORI #0x10,CCR (X only) changes nothing", .code = {0x003C, 0x0010}, .flags = "Z", .expect_flags = "Z"},
        {.name = "ANDI #0xFE,CCR clears only C", .code = {0x023C, 0x00FE}, .flags = "NZVC", .expect_flags = "NZV"},
        {.name = "ANDI to SR with a zero low byte", .code = {0x027C, 0xA7F0}, .flags = "NZVC", .expect_flags = ""},
        {.name = "EORI #0x0F,CCR inverts all four", .code = {0x0A3C, 0x000F}, .flags = "NC", .expect_flags = "ZV"},
        {.name = "EORI #0x10,CCR changes nothing", .code = {0x0A3C, 0x0010}, .flags = "NC", .expect_flags = "NC"},
        {.name = "EORI to SR", .code = {0x0A7C, 0x2001}, .flags = "N", .expect_flags = "NC"},
        {.name = "MOVE #0x1234,CCR takes the low byte", .code = {0x44FC, 0x1234}, .flags = "NVC", .expect_flags = "Z"},
        {.name = "MOVE D3,CCR takes the lowest byte", .code = {0x44C3}, .regs = {{D3, 0x0000FF0A}}, .expect_flags = "NV"},
        {.name = "MOVE (A0),CCR reads the word's low byte",
         .code = {0x44D0},
         .regs = {{A0, 0x2000}},
         .mem = {{0x2000, SIZE_WORD, 0xFF05}},
         .flags = "NV",
         .expect_flags = "ZC"},
    });
}

TEST_F(ConditionTest, FlagInstructionsCombine) {
    // EORI #0x0F twice restores the flags; then V set by ORI still leaves GE true.
    code({0x0A3C, 0x000F, 0x0A3C, 0x000F, 0x003C, 0x0002, 0x6C02});
    set_flags("NC");
    vm_step();
    vm_step();
    EXPECT_EQ(flag_text(), "NC");
    set_flags("");
    vm_step();
    vm_step();
    EXPECT_EQ(machine.pc, CODE + 16u) << "BGE after ORI #2,CCR";
}

}  // namespace
