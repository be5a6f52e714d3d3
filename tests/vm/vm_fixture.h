#pragma once
// A fixture for processor tests: a fresh image per case, instruction words at
// CODE, one step, and a check of the whole machine afterwards, so that a stray
// write to a register, a flag or any byte of memory fails the case too.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "vm/byte_order.h"
#include "vm/machine.h"
#include "vm_host.h"

enum Reg : uint8_t { D0, D1, D2, D3, D4, D5, D6, D7, A0, A1, A2, A3, A4, A5, A6, A7 };

inline constexpr uint32_t CODE = 0x1000;

struct RegValue {
    uint8_t reg;
    uint32_t value;
};

// A value in memory: size SIZE_BYTE, SIZE_WORD or SIZE_LONG, big-endian.
struct MemValue {
    uint32_t address;
    uint8_t size;
    uint32_t value;
};

// One instruction on a fresh image. Flags are written as the letters of the set
// flags in the order N Z V C ("NC", "" for all clear). Registers and memory not
// listed in the expectations must keep their values.
struct InstructionCase {
    const char* name;
    std::vector<uint16_t> code;
    std::vector<RegValue> regs = {};
    std::vector<MemValue> mem = {};
    const char* flags = "";
    std::vector<RegValue> expect_regs = {};
    std::vector<MemValue> expect_mem = {};
    const char* expect_flags = "";
    int64_t expect_pc = -1;  // -1: the word after the code
    uint8_t version = 4;
    const char* message = nullptr;  // the one fault expected, if any
};

inline std::string flag_text() {
    std::string text;
    if (machine.flag_n) text += 'N';
    if (machine.flag_z) text += 'Z';
    if (machine.flag_v) text += 'V';
    if (machine.flag_c) text += 'C';
    return text;
}

inline void set_flags(const std::string& text) {
    machine.flag_n = text.find('N') != std::string::npos ? FLAG_SET : FLAG_CLEAR;
    machine.flag_z = text.find('Z') != std::string::npos ? FLAG_SET : FLAG_CLEAR;
    machine.flag_v = text.find('V') != std::string::npos ? FLAG_SET : FLAG_CLEAR;
    machine.flag_c = text.find('C') != std::string::npos ? FLAG_SET : FLAG_CLEAR;
}

inline void store(std::vector<uint8_t>& bytes, const MemValue& v) {
    if (v.size == SIZE_BYTE) {
        bytes[v.address] = static_cast<uint8_t>(v.value);
    } else if (v.size == SIZE_WORD) {
        write_be16(&bytes[v.address], v.value);
    } else {
        write_be32(&bytes[v.address], v.value);
    }
}

class VmTest : public ::testing::Test {
protected:
    void SetUp() override { use_image(4); }

    void use_image(uint8_t version, uint32_t size = 0x10000) {
        image.reset();
        vm_events_reset();
        image = std::make_unique<VmImage>(version, size);
    }

    void code(std::initializer_list<uint16_t> words, uint32_t at = CODE) {
        image->words(at, words);
        machine.pc = at;
    }

    static uint32_t reg(uint8_t n) { return vm_read_reg(n, SIZE_LONG); }
    static void set_reg(uint8_t n, uint32_t value) { vm_write_reg(n, SIZE_LONG, value); }
    uint32_t long_at(uint32_t address) const { return read_be32(&image->bytes[address]); }
    uint32_t word_at(uint32_t address) const { return read_be16(&image->bytes[address]); }
    void set_long(uint32_t address, uint32_t value) { write_be32(&image->bytes[address], value); }
    void set_word(uint32_t address, uint32_t value) { write_be16(&image->bytes[address], value); }

    void run_case(const InstructionCase& c) {
        SCOPED_TRACE(c.name);
        use_image(c.version);
        for (uint32_t i = 0; i < c.code.size(); ++i) write_be16(&image->bytes[CODE + 2 * i], c.code[i]);
        machine.pc = CODE;
        for (const RegValue& r : c.regs) set_reg(r.reg, r.value);
        for (const MemValue& m : c.mem) store(image->bytes, m);
        set_flags(c.flags);

        uint32_t want_regs[16];
        for (uint8_t n = 0; n < 16; ++n) want_regs[n] = reg(n);
        for (const RegValue& r : c.expect_regs) want_regs[r.reg] = r.value;
        std::vector<uint8_t> want_memory = image->bytes;
        for (const MemValue& m : c.expect_mem) store(want_memory, m);

        EXPECT_EQ(vm_step(), 1);
        for (uint8_t n = 0; n < 16; ++n) {
            EXPECT_EQ(reg(n), want_regs[n]) << (n < 8 ? "D" : "A") << (n & 7) << std::hex << " got 0x" << reg(n)
                                            << " want 0x" << want_regs[n];
        }
        EXPECT_EQ(flag_text(), c.expect_flags) << "flags N Z V C";
        const uint32_t want_pc = c.expect_pc >= 0 ? static_cast<uint32_t>(c.expect_pc)
                                                  : CODE + 2 * static_cast<uint32_t>(c.code.size());
        EXPECT_EQ(machine.pc, want_pc) << std::hex << "pc 0x" << machine.pc << " want 0x" << want_pc;
        for (uint32_t a = 0; a < want_memory.size(); ++a) {
            if (image->bytes[a] != want_memory[a]) {
                ADD_FAILURE() << std::hex << "memory at 0x" << a << " is 0x" << int(image->bytes[a]) << ", want 0x"
                              << int(want_memory[a]);
                break;
            }
        }
        if (c.message) {
            ASSERT_EQ(vm_events.faults.size(), 1u);
            EXPECT_EQ(vm_events.faults[0], c.message);
        } else {
            EXPECT_TRUE(vm_events.faults.empty()) << vm_events.faults[0];
        }
        EXPECT_EQ(machine.instruction_count, 1u);
    }

    void run_cases(const std::vector<InstructionCase>& cases) {
        for (const InstructionCase& c : cases) run_case(c);
    }

    std::unique_ptr<VmImage> image;
};
