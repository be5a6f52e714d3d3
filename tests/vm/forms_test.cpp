// The specialised forms that vm_step runs must do exactly what their rows'
// handlers do. Every opcode that has a form runs twice from the same random
// machine, memory and code, once as vm_step runs it and once through the
// handler, and the two runs must leave the same registers, pc, flags, count,
// opcode bytes, effective address, memory and reports. The images cover the
// version rules (moves and quick additions to an address register) and both
// kinds of addressing: 64 KiB images that wrap and a smaller one that reports.
// The seed is printed with any failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/image.h"
#include "support/test_host.h"
#include "vm/byte_order.h"
#include "vm/dispatch.h"
#include "vm/machine.h"
#include "vm/operands.h"

namespace {

struct FormImage {
    uint8_t version;
    uint32_t size;
};

// Everything an instruction may change, and what a later one may read.
struct Outcome {
    uint32_t regs[16];
    uint32_t pc, instruction_count, effective_address;
    uint8_t flags[4];
    uint8_t running, opcode_high, opcode_low;
    std::vector<std::string> errors;
};

Outcome outcome() {
    Outcome o;
    for (uint8_t n = 0; n < 16; ++n) o.regs[n] = vm_read_reg(n, SIZE_LONG);
    o.pc = machine.pc;
    o.instruction_count = machine.instruction_count;
    o.effective_address = machine.effective_address;
    o.flags[0] = machine.flag_c;
    o.flags[1] = machine.flag_v;
    o.flags[2] = machine.flag_z;
    o.flags[3] = machine.flag_n;
    o.running = machine.running;
    o.opcode_high = machine.opcode_high;
    o.opcode_low = machine.opcode_low;
    o.errors = test_host.errors;
    return o;
}

std::string differences(const Outcome& form, const Outcome& handler) {
    std::ostringstream out;
    out << std::hex;
    for (int n = 0; n < 16; ++n) {
        if (form.regs[n] != handler.regs[n]) {
            out << (n < 8 ? " D" : " A") << (n & 7) << " " << form.regs[n] << " not " << handler.regs[n];
        }
    }
    auto field = [&](const char* name, uint32_t a, uint32_t b) {
        if (a != b) out << " " << name << " " << a << " not " << b;
    };
    field("pc", form.pc, handler.pc);
    field("count", form.instruction_count, handler.instruction_count);
    field("effective_address", form.effective_address, handler.effective_address);
    const char* flag_names[] = {"C", "V", "Z", "N"};
    for (int i = 0; i < 4; ++i) field(flag_names[i], form.flags[i], handler.flags[i]);
    field("running", form.running, handler.running);
    field("opcode_high", form.opcode_high, handler.opcode_high);
    field("opcode_low", form.opcode_low, handler.opcode_low);
    if (form.errors != handler.errors) out << " reports " << form.errors.size() << " not " << handler.errors.size();
    return out.str();
}

// A register value: mostly an address inside the image or near its ends, or a
// small number (bit numbers, shift counts, indexes), sometimes anything.
uint32_t random_register(std::mt19937& random, uint32_t size) {
    switch (random() % 6) {
        case 0: return random();
        case 1: return random() % 48;
        case 2: return size - 8 + random() % 16;
        case 3: return static_cast<uint32_t>(-static_cast<int32_t>(random() % 16));
        default: return random() % size;
    }
}

class FormsTest : public ::testing::TestWithParam<FormImage> {};

TEST_P(FormsTest, EveryFormDoesWhatItsHandlerDoes) {
    const FormImage image = GetParam();
    // OMBRICE_TEST_SEED replays a failed run.
    const char* given = std::getenv("OMBRICE_TEST_SEED");
    const uint32_t seed = given ? static_cast<uint32_t>(std::strtoul(given, nullptr, 0)) : std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + " (OMBRICE_TEST_SEED replays it)");
    std::mt19937 random(seed);
    test_host_reset();

    std::vector<uint8_t> start(image.size + MEMORY_SPARE_BYTES);
    for (uint8_t& byte : start) byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> by_form = start;
    std::vector<uint8_t> by_handler = start;
    game.version = image.version;
    game.memory_size = image.size;
    game.code_size = image.size;
    game.undo_checkpoint_pc = VM_NO_CHECKPOINT;

    int checked = 0;
    int failures = 0;
    for (uint32_t opcode = 0; opcode < 0x10000 && failures < 10; ++opcode) {
        if (!vm_dispatch_form(static_cast<uint16_t>(opcode))) continue;
        ++checked;
        // The opcode and room for MOVEM's extension words, well inside the image.
        const uint32_t pc = (random() % (image.size - 0x100)) & ~1u;
        uint32_t regs[16];
        for (uint32_t& r : regs) r = random_register(random, image.size);
        uint8_t flags[4];
        for (uint8_t& f : flags) f = random() % 2 ? FLAG_SET : FLAG_CLEAR;
        const uint32_t effective_address = random_register(random, image.size);
        uint8_t code[2 + 40];
        write_be16(code, opcode);
        for (size_t i = 2; i < sizeof code; ++i) code[i] = static_cast<uint8_t>(random());
        std::memcpy(&by_form[pc], code, sizeof code);
        std::memcpy(&by_handler[pc], code, sizeof code);

        auto prepare = [&](std::vector<uint8_t>& memory) {
            vm_clear();
            game.memory = memory.data();
            game_attach_machine();
            for (uint8_t n = 0; n < 16; ++n) vm_write_reg(n, SIZE_LONG, regs[n]);
            machine.pc = pc;
            machine.flag_c = flags[0];
            machine.flag_v = flags[1];
            machine.flag_z = flags[2];
            machine.flag_n = flags[3];
            machine.effective_address = effective_address;
            machine.running = 1;
            test_host.errors.clear();
        };
        prepare(by_form);
        vm_step();
        const Outcome form = outcome();
        prepare(by_handler);
        // vm_step as the rows describe it.
        ++machine.instruction_count;
        vm_fetch_word();
        vm_dispatch_row(static_cast<uint16_t>(opcode)).handler();
        const Outcome handler = outcome();

        const std::string wrong = differences(form, handler);
        const bool same_memory = by_form == by_handler;
        if (!wrong.empty() || !same_memory) {
            ++failures;
            ADD_FAILURE() << std::hex << "opcode 0x" << opcode << " (\"" << vm_dispatch_row(opcode).meaning
                          << "\") at pc 0x" << pc << ":" << wrong << (same_memory ? "" : " memory differs");
        }
        by_form = start;
        by_handler = start;
    }
    EXPECT_GT(checked, 50000);
    game.memory = nullptr;
    game.memory_size = 0;
    vm_detach();
}

INSTANTIATE_TEST_SUITE_P(Images, FormsTest,
                         ::testing::Values(FormImage{1, 0x10000}, FormImage{2, 0x10000}, FormImage{3, 0x10000},
                                           FormImage{4, 0x6000}),
                         [](const ::testing::TestParamInfo<FormImage>& info) {
                             return "version" + std::to_string(info.param.version) + "_" +
                                    std::to_string(info.param.size) + "_bytes";
                         });

}  // namespace
