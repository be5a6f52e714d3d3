// The register dump on the standard error stream.
#include "vm_fixture.h"

namespace {

using DumpTest = VmTest;

// Capturing has to begin before the dump is written; fetching the text also ends the capture, so
// each call returns one dump alone.
std::string dump() {
    ::testing::internal::CaptureStderr();
    vm_dump_registers();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(DumpTest, InitialState) {
    EXPECT_EQ(dump(),
              "D0: 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000\n"
              "A0: 00000000 00000000 00000000 00000000 00000000 00000000 00000000 0000fffe\n"
              "PC=00000 ZCNV=0000 - 0 instructions\n");
}

TEST_F(DumpTest, FlagsInTheOrderZCNVAndASignedCount) {
    set_reg(D0, 0xDEADBEEF);
    set_reg(D7, 1);
    set_reg(A0, 0x80000000);
    machine.pc = 0x123456;
    // The top bit is set so that the count shows as negative.
    machine.instruction_count = 0x80000000;
    // Z and V set give 1001 in the order Z, C, N, V.
    set_flags("ZV");
    EXPECT_EQ(dump(),
              "D0: deadbeef 00000000 00000000 00000000 00000000 00000000 00000000 00000001\n"
              "A0: 80000000 00000000 00000000 00000000 00000000 00000000 00000000 0000fffe\n"
              "PC=123456 ZCNV=1001 - -2147483648 instructions\n");
    set_flags("NC");
    // A short pc is padded to five digits, while the six digits of 0x123456 above are not cut.
    machine.pc = 0x42;
    machine.instruction_count = 7;
    EXPECT_NE(dump().find("PC=00042 ZCNV=0110 - 7 instructions\n"), std::string::npos);
}

}  // namespace
