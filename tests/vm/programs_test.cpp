// Runs the self-checking programs of programs/*.s: each is loaded at address 0
// of a 64 KiB version-4 image, stepped until it branches to itself, and then
// its own results are read from the block at 0xF000 (see programs/check.inc).
#include <cstdio>
#include <string>

#include "vm_fixture.h"

namespace {

constexpr uint32_t RESULTS = 0xF000;
constexpr uint32_t STEP_LIMIT = 1000000;

class ProgramTest : public VmTest, public ::testing::WithParamInterface<const char*> {
protected:
    bool load(const std::string& name) {
        const std::string path = std::string(VM_TEST_PROGRAMS) + "/" + name + ".bin";
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return false;
        const size_t size = std::fread(image->bytes.data(), 1, RESULTS, file);
        std::fclose(file);
        return size > 0;
    }
};

TEST_P(ProgramTest, PassesEveryCheck) {
    use_image(4);
    ASSERT_TRUE(load(GetParam())) << "program binary " << GetParam() << " missing";
    // What a game's set-up service would do for the line-F forms (flow.s).
    machine.line_f_call_address = 0x7000;
    machine.line_f_table_base = 0x4000;
    machine.line_f_direct_limit = 0x10;
    uint32_t steps = 0;
    while (vm_step() && ++steps < STEP_LIMIT) {
    }
    ASSERT_FALSE(vm_is_running()) << "still running at pc 0x" << std::hex << machine.pc;
    const uint32_t passed = long_at(RESULTS);
    const uint32_t failed = long_at(RESULTS + 4);
    const uint32_t first_failed = long_at(RESULTS + 8);
    const uint32_t checks = long_at(RESULTS + 12);
    EXPECT_GT(checks, 0u);
    EXPECT_EQ(failed, 0u) << "check " << first_failed << " of programs/" << GetParam() << ".s failed first";
    EXPECT_EQ(passed, checks) << "not every check ran";
    EXPECT_TRUE(vm_events.faults.empty()) << vm_events.faults[0];
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::Values("arith", "flow", "moves", "shifts"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
