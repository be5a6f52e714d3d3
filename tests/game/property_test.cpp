/*
 * Runs the object and property lookups, services 242, 249, 250 and 254, against small hand-made
 * images. Each test builds a TestImage, points game_services at tables inside it, loads the
 * machine's registers and calls trap, which selects the service through opcode_low. Results come
 * back in registers 0 to 7 (D0 to D7), 8 and up (A0 onwards) and the C and Z flags. The image and
 * the table settings must be in place before the trap.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <initializer_list>

#include "game/lookups.h"
#include "game/services.h"
#include "support/test_host.h"
#include "support/test_image.h"

namespace {

// Records are 14 bytes long and indexed from object 0, so object 3 starts at BASE + 42. The alias
// table holds one word per object.
constexpr uint16_t BASE = 0x1000;
constexpr uint16_t ALIASES = 0x8000;

class PropertyTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }

    static void trap(uint8_t number) {
        machine.opcode_low = number;
        game_service_trap();
    }
};

struct LookupCase {
    const char* what;
    uint8_t version;
    uint16_t direct_limit;
    uint32_t d0;
    uint16_t alias_word;  // at ALIASES + 98, the alias of object 150 with the limit at 100
    uint32_t a0;
    uint32_t d0_after;
};

// Bit 15 of the object number is dropped from D0, and how much else is cleared depends on the
// version: 0x00018005 becomes 5 in version 1 but 0x00010005 in version 2. Bit 14 is ignored for
// the address only. Object 0x3FFF gives 0x1000 + 14 * 0x3FFF = 0x38FF2, which needs more than 16
// bits in A0.
TEST_F(PropertyTest, LooksUpRecordsByVersion) {
    const LookupCase cases[] = {
        {"alias past the limit", 3, 100, 150, 7, BASE + 14 * 7, 150},
        {"alias without its top bits", 4, 100, 150, 0xC007, BASE + 14 * 7, 150},
        {"own record below the limit", 3, 100, 0x12348032, 0, BASE + 14 * 50, 0x12340032},
        {"bit 14 kept in the register", 4, 100, 0x4005, 0, BASE + 14 * 5, 0x4005},
        {"versions 0 and 1 clear the whole register", 1, 0, 0x00018005, 0, BASE + 70, 5},
        {"version 0 likewise", 0, 0, 0xFFFF8005, 0, BASE + 70, 5},
        {"version 2 clears the low word only", 2, 0, 0x00018005, 0, BASE + 70, 0x00010005},
        {"no aliases before version 3", 2, 100, 150, 7, BASE + 14 * 150, 150},
        {"the record address is a long", 4, 0x3FFF, 0x3FFF, 0, BASE + 14u * 0x3FFF, 0x3FFF},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(c.version, 0x10000);
        game_services.property_table_base = BASE;
        game_services.property_alias_table = ALIASES;
        game_services.property_direct_limit = c.direct_limit;
        image.words(ALIASES + 98, {c.alias_word});
        vm_write_reg(0, SIZE_LONG, c.d0);
        trap(254);
        EXPECT_EQ(vm_read_reg(8, SIZE_LONG), c.a0) << c.what;
        EXPECT_EQ(vm_read_reg(0, SIZE_LONG), c.d0_after) << c.what;
    }
}

// Sets the parts of object n's record that services 242 and 249 read.
void record(TestImage& image, uint16_t n, uint8_t flags5, uint8_t kind, uint16_t link, uint16_t word12 = 0) {
    // Every call rewrites all four fields, so a second call for the same object replaces what the
    // first one set, including the default zero in the word at 12.
    uint32_t at = BASE + 14u * n;
    image.bytes[at + 5] = flags5;
    image.bytes[at + 6] = kind;
    image.words(at + 8, {link});
    image.words(at + 12, {word12});
}

struct AncestorCase {
    const char* what;
    uint16_t start;
    uint16_t d4;
    uint16_t linked;  // the object whose word at 12 has a bit of 0-13 set, or 0
    bool found;
    uint16_t stopped_at;
};

// The walk goes down by object number, not by link, and ends at a linked object, at the target in
// D4 or at 0. With start 5 and target 4 it stops at 4 and never gets to the linked object 2.
TEST_F(PropertyTest, FindLinkedAncestorWalksDown) {
    const AncestorCase cases[] = {
        {"object 0 returns at once", 0, 0, 0, false, 0},
        {"the start itself is linked", 3, 0, 3, true, 3},
        {"a lower object is linked", 5, 0, 3, true, 3},
        {"the target, bit 15 ignored", 5, 0x8004, 2, true, 4},
        {"none down to 1", 3, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(2, 0x10000);
        game_services.property_table_base = BASE;
        for (uint16_t n = 1; n <= 5; ++n) record(image, n, 0, 0, 0, 0xC000);  // bits 14-15 do not count
        if (c.linked) record(image, c.linked, 0, 0, 0, 0x0001);
        // The flag starts as the opposite of the expected result, so a service that leaves it
        // untouched fails the test.
        machine.flag_c = c.found ? FLAG_CLEAR : FLAG_SET;
        vm_write_reg(2, SIZE_WORD, c.start);
        vm_write_reg(4, SIZE_WORD, c.d4);
        trap(242);
        EXPECT_EQ(machine.flag_c, c.found ? FLAG_SET : FLAG_CLEAR) << c.what;
        EXPECT_EQ(vm_read_reg(2, SIZE_WORD), c.stopped_at) << c.what;
        EXPECT_EQ(vm_read_reg(8, SIZE_WORD), BASE + 14u * c.start) << c.what << ": A0 keeps the first record";
    }
}

// An object that does not qualify makes the search step down to the next lower number. In the
// second case object 3 is rejected, then object 2 leads through its link to object 1, which is
// free: D0 names object 2, while A0 stays on the container's record. In the loop case 4 and 3
// contain each other, so both are rejected and 2 is found.
TEST_F(PropertyTest, FindTopLevelObjectFollowsContainers) {
    struct Case {
        const char* what;
        void (*setup)(TestImage&);
        uint16_t start;
        bool found;
        uint16_t object;
        uint32_t a0;  // the last record looked up
    };
    const Case cases[] = {
        {"a free object qualifies", [](TestImage&) {}, 3, true, 3, BASE + 42},
        {"inside a free container",
         [](TestImage& m) {
             record(m, 3, 0, 0, 5);  // no kind, but linked: does not qualify
             record(m, 2, 0, 0x01, 1);
         },
         3, true, 2, BASE + 14},
        {"a marked object does not qualify", [](TestImage& m) { record(m, 2, 0x01, 0, 0); }, 2, true, 1, BASE + 14},
        {"a kind with bits 0xCC does not qualify", [](TestImage& m) { record(m, 2, 0, 0x04, 0); }, 2, true, 1,
         BASE + 14},
        {"a kind without a link qualifies", [](TestImage& m) { record(m, 2, 0, 0x01, 0); }, 2, true, 2, BASE + 28},
        {"nothing down to 1",
         [](TestImage& m) {
             record(m, 1, 0x01, 0, 0);
             record(m, 2, 0x01, 0, 0);
         },
         2, false, 1, BASE + 14},
        {"a loop of containers",
         [](TestImage& m) {
             record(m, 3, 0, 0x01, 4);
             record(m, 4, 0, 0x01, 3);
         },
         4, true, 2, BASE + 28},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(4, 0x10000);
        game_services.property_table_base = BASE;
        // Version 4 uses aliases, so the limit is set high enough that these small object numbers
        // reach their own records directly.
        game_services.property_direct_limit = 0x3FFF;
        c.setup(image);
        machine.flag_z = c.found ? FLAG_CLEAR : FLAG_SET;
        vm_write_reg(0, SIZE_WORD, c.start);
        trap(249);
        EXPECT_EQ(machine.flag_z, c.found ? FLAG_SET : FLAG_CLEAR) << c.what;
        EXPECT_EQ(vm_read_reg(0, SIZE_WORD), c.object) << c.what;
        EXPECT_EQ(vm_read_reg(8, SIZE_LONG), c.a0) << c.what;
    }
}

TEST_F(PropertyTest, FindTopLevelObjectEndsOnEndlessChains) {
    // Every record is an unmarked container of object 0x0202: each chain loops.
    TestImage image(4, 0x10000);
    // Filling with 0x02 leaves bit 0 of the flags clear, gives a kind without the 0xCC bits and
    // makes the link 0x0202. No object is ever free, so the search must give up on each chain and
    // still get down to 1 within the time limit.
    std::memset(image.bytes.data(), 0x02, 0x10000);
    vm_write_reg(0, SIZE_WORD, 0xFFFF);
    auto started = std::chrono::steady_clock::now();
    trap(249);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(vm_read_reg(0, SIZE_WORD), 1u);
    EXPECT_EQ(machine.flag_z, FLAG_CLEAR);
}

struct SearchCase {
    const char* what;
    bool by_word;
    uint16_t target;
    uint16_t d3, d4;
    bool c_after;
    uint16_t a0_after;
    uint16_t d3_after;
};

// A match leaves A0 and D3 one past the record found: key 2 is in the second record, so A0 becomes
// BASE + 28 and D3 becomes 2. C is set before every call, and only a counter that already equals
// the end clears it; a failed search is recognised by A0 staying at BASE.
TEST_F(PropertyTest, SearchPropertyRecords) {
    // Keys 1, 2, 3 as bytes, or as words 0x0101, 0xC102, 0x0103.
    const SearchCase cases[] = {
        {"counter already at the end", false, 2, 4, 4, false, BASE, 4},
        {"byte key", false, 2, 0, 3, true, BASE + 28, 2},
        {"not found before the end keeps A0 and C", false, 9, 0, 2, true, BASE, 2},
        {"word key without bits 14 and 15", true, 0x0102, 0, 3, true, BASE + 28, 2},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(3, 0x10000);
        if (c.by_word) {
            image.words(BASE, {0x0101});
            image.words(BASE + 14, {0xC102});
            image.words(BASE + 28, {0x0103});
        } else {
            for (uint16_t n = 0; n < 3; ++n) image.bytes[BASE + 14 * n] = static_cast<uint8_t>(n + 1);
        }
        // The high word 0x00AA must survive, since the search advances only the low word of A0.
        vm_write_reg(8, SIZE_LONG, 0x00AA0000 | BASE);
        vm_write_reg(2, SIZE_WORD, c.target);
        vm_write_reg(3, SIZE_WORD, c.d3);
        vm_write_reg(4, SIZE_WORD, c.d4);
        vm_write_reg(5, SIZE_BYTE, c.by_word);
        machine.flag_c = FLAG_SET;
        trap(250);
        EXPECT_EQ(machine.flag_c, c.c_after ? FLAG_SET : FLAG_CLEAR) << c.what;
        EXPECT_EQ(vm_read_reg(8, SIZE_LONG), 0x00AA0000u | c.a0_after) << c.what;
        EXPECT_EQ(vm_read_reg(3, SIZE_WORD), c.d3_after) << c.what;
    }
}

}  // namespace
