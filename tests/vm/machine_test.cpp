/*
 * Checks the processor's lowest layer without stepping an instruction: address translation, sized
 * register access, the stack and the byte-order helpers. Each machine test builds a VmImage, which
 * sets up the global `machine`, then calls the vm_ functions directly. Faults collect in the
 * global vm_events, which is cleared before each of these tests.
 */
#include <gtest/gtest.h>

#include "vm_host.h"
#include "vm/byte_order.h"

namespace {

class MachineTest : public ::testing::Test {
protected:
    void SetUp() override { vm_events_reset(); }
};

struct TranslateCase {
    uint8_t version;
    uint32_t memory_size;
    uint32_t address;
    uint32_t expected_offset;
    bool reports;
};

// A 64 KiB image in version 3 keeps the low 16 address bits, so 0x00012345 becomes 0x2345. Version
// 4, and version 2 with 0x18000 bytes, check the limit instead: the first address past the end
// gives offset 0 and one fault.
TEST_F(MachineTest, TranslateWrapsSmallOldImagesAndChecksTheRest) {
    const TranslateCase cases[] = {
        {3, 0x10000, 0x00012345, 0x2345, false},
        {3, 0x10000, 0xFFFFFFFE, 0xFFFE, false},
        {4, 0x10000, 0x10000, 0, true},
        {4, 0x10000, 0xFFFF, 0xFFFF, false},
        {2, 0x18000, 0x17FFF, 0x17FFF, false},
        {2, 0x18000, 0x18000, 0, true},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole test, so without this the faults of earlier cases would
        // add to the count.
        vm_events_reset();
        VmImage image(c.version, c.memory_size);
        EXPECT_EQ(vm_translate(c.address) - machine.memory, static_cast<long>(c.expected_offset))
            << "version " << int(c.version) << " address " << std::hex << c.address;
        EXPECT_EQ(vm_events.faults.size(), c.reports ? 1u : 0u);
        if (c.reports) {
            EXPECT_EQ(vm_events.faults[0], "Outside memory experience");
        }
    }
}

TEST_F(MachineTest, SizedRegisterWritesKeepTheOtherBytes) {
    VmImage image(4, 0x10000);
    vm_write_reg(8, SIZE_LONG, 0xAABBCCDD);
    vm_write_reg(8, SIZE_WORD, 0x12345678);
    EXPECT_EQ(vm_read_reg(8, SIZE_LONG), 0xAABB5678u);
    vm_write_reg(8, SIZE_BYTE, 0x1FF);
    EXPECT_EQ(vm_read_reg(8, SIZE_LONG), 0xAABB56FFu);
    vm_write_reg(3, SIZE_LONG, 0x0001FFFF);
    EXPECT_EQ(vm_read_reg(3, SIZE_WORD), 0xFFFFu);
    EXPECT_EQ(vm_read_reg(3, 3), 0x0001FFFFu);
}

TEST_F(MachineTest, BadRegisterNumbersAreReported) {
    VmImage image(4, 0x10000);
    EXPECT_EQ(vm_read_reg(16, SIZE_LONG), 0u);
    vm_write_reg(16, SIZE_LONG, 5);
    ASSERT_EQ(vm_events.faults.size(), 2u);
    EXPECT_EQ(vm_events.faults[0], "invalid register in read_reg");
    EXPECT_EQ(vm_events.faults[1], "invalid register in write_reg");
}

TEST_F(MachineTest, PushAndPopGoThroughTheStackPointer) {
    VmImage image(3, 0x10000);
    EXPECT_EQ(vm_read_reg(15, SIZE_LONG), 0x0000FFFEu);
    // The pointer drops by 4 before the store: 0xFFFE becomes 0xFFFA.
    vm_push_long(0x11223344);
    EXPECT_EQ(vm_read_reg(15, SIZE_LONG), 0x0000FFFAu);
    EXPECT_EQ(read_be32(&image.bytes[0xFFFA]), 0x11223344u);
    EXPECT_EQ(vm_pop_long(), 0x11223344u);
    EXPECT_EQ(vm_read_reg(15, SIZE_LONG), 0x0000FFFEu);
}

TEST(ByteOrder, ReadsEveryLayout) {
    const uint8_t bytes[] = {1, 2, 3, 4};
    // Two little-endian words, the first as the high half: 0x0201, then 0x0403.
    EXPECT_EQ(read_le16_pair(bytes), 0x02010403u);
    EXPECT_EQ(read_le16(bytes), 0x0201u);
    EXPECT_EQ(read_be32(bytes), 0x01020304u);
    EXPECT_EQ(read_be16(bytes), 0x0102u);
    uint8_t out[4];
    write_be32(out, 0xDEADBEEF);
    EXPECT_EQ(read_be32(out), 0xDEADBEEFu);
}

}  // namespace
