// The operand locator on its own: every addressing mode, the extension words
// it consumes, and the register side effects of (An)+ and -(An).
#include "vm/forms.h"

#include "vm_fixture.h"

namespace {

class OperandTest : public VmTest {
protected:
    // A 256 KiB image, so that long index sums stay inside it.
    void SetUp() override {
        // Long index sums pass 64 KiB: D1.L = 0x1FFFF with A0 = 0x2000 and a displacement of -2
        // gives 0x21FFD, which the default 0x10000 bytes would not hold.
        use_image(4, 0x40000);
        // These tests call the decoder without fetching an opcode, so pc starts where the first
        // extension word is expected.
        machine.pc = CODE;
    }
};

// The operand that the size and <ea> fields of `fields` (size << 6 | mode << 3
// | register) describe, with the kind chosen at run time; extension words at pc.
uint8_t* locate(uint8_t fields, VmFormCursor& at) {
    const EaKind kind = vm_ea_kind(fields & 0x3F);
    const uint32_t n = fields & 7;
    switch (fields >> 6) {
        case SIZE_BYTE: return vm_form_operand_of_kind<SIZE_BYTE>(kind, n, at);
        case SIZE_WORD: return vm_form_operand_of_kind<SIZE_WORD>(kind, n, at);
        case SIZE_LONG: return vm_form_operand_of_kind<SIZE_LONG>(kind, n, at);
        default: return vm_form_operand_of_kind<3>(kind, n, at);
    }
}

// One row of the decoding table. For example, fields 0x98 is binary 10 011 000: size 2 (long),
// mode 3, register 0.
struct DecodeCase {
    const char* name;
    uint8_t fields;  // size << 6 | mode << 3 | register
    std::vector<uint16_t> extension;
    std::vector<RegValue> regs;
    uint32_t address;
    uint32_t words_consumed;
    // Only the registers listed here are compared after decoding; an empty list checks none.
    std::vector<RegValue> expect_regs = {};
};

TEST_F(OperandTest, MemoryModes) {
    const DecodeCase cases[] = {
        {"(A0)", 0x90, {}, {{A0, 0x2000}}, 0x2000, 0},
        {"(A0)+ long steps by 4", 0x98, {}, {{A0, 0x2000}}, 0x2000, 0, {{A0, 0x2004}}},
        {"(A7)+ byte steps A7 by 1", 0x1F, {}, {{A7, 0x3000}}, 0x3000, 0, {{A7, 0x3001}}},
        {"-(A0) word", 0x60, {}, {{A0, 0x1000}}, 0x0FFE, 0, {{A0, 0x0FFE}}},
        {"-(A1) with size 3 steps by 8", 0xE1, {}, {{A1, 0x2000}}, 0x1FF8, 0, {{A1, 0x1FF8}}},
        {"(d16,A2) negative", 0x6A, {0xFFFC}, {{A2, 0x2000}}, 0x1FFC, 1},
        {"(d8,A0,D1.W): index -1, d8 -2", 0x70, {0x10FE}, {{A0, 0x2000}, {D1, 0x0001FFFF}}, 0x1FFD, 1},
        {"(d8,A0,D1.L)", 0x70, {0x18FE}, {{A0, 0x2000}, {D1, 0x0001FFFF}}, 0x21FFD, 1},
        {"(d8,A0,A1.L)", 0x70, {0x9804}, {{A0, 0x2000}, {A1, 0x100}}, 0x2104, 1},
        {"absolute word 0x8000 is zero-extended", 0x78, {0x8000}, {}, 0x8000, 1},
        {"absolute long", 0x79, {0x0001, 0x2345}, {}, 0x12345, 2},
        {"(d16,PC) from the extension word's address", 0x7A, {0xFFFE}, {}, CODE - 2, 1},
        {"(d8,PC,D2.W)", 0x7B, {0x2002}, {{D2, 0x00010010}}, CODE + 0x12, 1},
        {"immediate byte: the low byte of the word", 0x3C, {0x0041}, {}, CODE + 1, 1},
        {"immediate word", 0x7C, {0x1234}, {}, CODE, 1},
        {"immediate long", 0xBC, {0x1234, 0x5678}, {}, CODE, 2},
        {"immediate with size 3 takes one word", 0xFC, {0x1234}, {}, CODE, 1},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (size_t i = 0; i < c.extension.size(); ++i) set_word(CODE + 2 * static_cast<uint32_t>(i), c.extension[i]);
        for (const RegValue& r : c.regs) set_reg(r.reg, r.value);
        machine.opcode_high = 0x12;
        machine.opcode_low = 0x34;
        VmFormCursor at{CODE, 0};
        EXPECT_EQ(locate(c.fields, at), machine.memory + c.address);
        EXPECT_EQ(machine.effective_address, c.address);
        EXPECT_EQ(at.pc, CODE + 2 * c.words_consumed);
        EXPECT_EQ(at.outside, 0u);
        for (const RegValue& r : c.expect_regs) EXPECT_EQ(reg(r.reg), r.value);
        // Extension words are read in place, never through the opcode bytes.
        EXPECT_EQ(machine.opcode_high, 0x12);
        EXPECT_EQ(machine.opcode_low, 0x34);
    }
}

TEST_F(OperandTest, ModesWithoutMeaningReuseTheLastAddress) {
    for (uint8_t reg_field : {5, 6, 7}) {
        machine.effective_address = 0x4321;
        VmFormCursor at{CODE, 0};
        EXPECT_EQ(locate(static_cast<uint8_t>(0x78 | reg_field), at), machine.memory + 0x4321);
        EXPECT_EQ(at.pc, CODE);
    }
}

TEST_F(OperandTest, RegisterModesPointInsideTheRegister) {
    struct RegisterCase {
        uint8_t fields;
        uint8_t* expected;
    };
    const RegisterCase cases[] = {
        {0x43, machine.data_regs[3] + 2},     // D3 word: the low word
        {0x0D, machine.address_regs[5] + 3},  // A5 byte: the low byte
        {0x80, machine.data_regs[0]},         // D0 long
        {0xC7, machine.data_regs[7]},         // size 3: the whole register
    };
    for (const RegisterCase& c : cases) {
        machine.effective_address = 0x5555;
        VmFormCursor at{CODE, 0};
        EXPECT_EQ(locate(c.fields, at), c.expected);
        EXPECT_EQ(machine.effective_address, 0x5555u);
        EXPECT_EQ(at.pc, CODE);
    }
}

TEST_F(OperandTest, AddressesOutsideTheImageAreCountedForTheEnd) {
    // A 256 KiB image does not wrap: each access beyond it is one report, made
    // when the instruction ends.
    set_reg(A0, 0x50000);
    VmFormCursor at{CODE, 0};
    EXPECT_EQ(locate(0x90, at), machine.memory);
    EXPECT_EQ(at.outside, 1u);
    EXPECT_EQ(machine.effective_address, 0x50000u);
}

}  // namespace
