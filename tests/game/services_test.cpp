/*
 * Checks the numbered services a game reaches through a trap: input, returns, pictures, random
 * numbers and system pointers. A test builds a TestImage for one game version, puts arguments in
 * registers, calls trap, then compares registers, image bytes and what test_host recorded.
 * Registers 0 to 7 are D0 to D7 and 8 to 15 are A0 to A7. The version matters because it decides
 * what a number means: 225 reads a character in version 3 and a line in version 4.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/services.h"
#include "game/text.h"
#include "service_fixture.h"
#include "support/test_image.h"
#include "vm/byte_order.h"

namespace {

using ServicesTest = ServiceFixture;

struct DispatchCase {
    uint8_t version;
    uint8_t number;
    bool reads_character;
};

TEST_F(ServicesTest, VersionSetsWhichNumbersReadACharacter) {
    const DispatchCase cases[] = {
        {0, 0, true},     {1, 236, true},   {1, 237, false},  {2, 227, true},   {2, 228, false},
        {3, 225, true},   {3, 221, true},   {4, 220, true},   {4, 221, false},  {4, 224, false},
        {4, 226, false},  {4, 227, false},  {2, 236, false},  {0, 239, false},  {5, 221, false},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(c.version, 0x10000);
        test_host.input = {'k'};
        // D1 starts with a value no key gives, so a service that reads nothing cannot pass for one
        // that stored 'k'.
        vm_write_reg(1, SIZE_LONG, 0xDEADBEEF);
        trap(c.number);
        EXPECT_EQ(test_host.input_flags.size(), c.reads_character ? 1u : 0u)
            << "version " << int(c.version) << " service " << int(c.number);
        EXPECT_EQ(vm_read_reg(1, SIZE_LONG) == 'k', c.reads_character)
            << "version " << int(c.version) << " service " << int(c.number);
    }
}

// Callers outside game code name services by the names games use.
TEST(ServiceNames, NumberAndNameAgree) {
    const std::pair<const char*, int> cases[] = {
        {"READ_CHAR", 0}, {"VERSION_MARKER", 222}, {"SAVE_GAME", 244}, {"RESTORE_GAME", 245},
        {"save_game", -1}, {"", -1}, {"NOTHING", -1},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(game_service_number(name), number) << name;
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int number = 0; number <= 255; ++number) {
        const char* name = game_service_name(static_cast<uint8_t>(number)).name;
        if (name != nullptr) {
            EXPECT_EQ(game_service_number(name), number) << name;
        }
    }
}

// Starting from 0 the generator gives 12345 and then 1406932606, so getting the second value here
// shows that the read itself took one step.
TEST_F(ServicesTest, ReadCharacterFlushesStirsAndReads) {
    TestImage image(3, 0x10000);
    test_host.input = {'x'};
    trap(0xE1);
    EXPECT_EQ(vm_read_reg(1, SIZE_LONG), uint32_t{'x'});
    EXPECT_EQ(test_host.flushes, 1);
    EXPECT_EQ(test_host.input_flags, std::vector<uint8_t>{1});
    EXPECT_EQ(game_random(), 1406932606u) << "one step of the generator before the read";
}

// With no input queued the read is abandoned, and D1 must keep all 32 bits.
TEST_F(ServicesTest, ReadCharacterOnAbandonChangesNothing) {
    TestImage image(3, 0x10000);
    vm_write_reg(1, SIZE_LONG, 0xDEADBEEF);
    trap(0);
    EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 0xDEADBEEFu);
    EXPECT_EQ(test_host.output, "");
}

TEST_F(ServicesTest, RefusedUndoGivesTheGameAnEmptyLine) {
    TestImage image(1, 0x10000);
    test_host_type("#undo");
    trap(0);
    EXPECT_EQ(test_host.output, "\n[You can't \"undo\" what hasn't been done!]");
    EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 10u);
}

struct LineCase {
    const char* what;
    std::string typed;
    // Bytes written, with the newline if it fits: "look" gives 5, while 300 characters are cut to
    // 256 and lose theirs.
    uint32_t stored;
    uint16_t d1;
};

TEST_F(ServicesTest, LineInputStoresALineInMemory) {
    const LineCase cases[] = {
        {"a word", "look", 5, 0},
        {"an empty line", "", 1, 1},
        {"255 characters fill the buffer", std::string(255, 'a'), 256, 1},
        {"a longer line is cut", std::string(300, 'b'), 256, 1},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(4, 0x10000);
        constexpr uint32_t BUFFER = 0x3000;
        vm_write_reg(9, SIZE_LONG, BUFFER);
        test_host_type(c.typed);
        trap(225);
        std::string expected = (c.typed + "\n").substr(0, c.stored);
        EXPECT_EQ(std::string(image.bytes.begin() + BUFFER, image.bytes.begin() + BUFFER + c.stored), expected) << c.what;
        EXPECT_EQ(image.bytes[BUFFER + c.stored], 0) << c.what;
        // A1 ends on the last byte stored, not after it: "look" leaves it at 0x3004.
        EXPECT_EQ(vm_read_reg(9, SIZE_LONG), BUFFER + c.stored - 1) << c.what;
        EXPECT_EQ(vm_read_reg(1, SIZE_WORD), c.d1) << c.what;
        EXPECT_EQ(test_host.flushes, 1) << c.what;
    }
}

TEST_F(ServicesTest, LineInputAbandonedKeepsRegisters) {
    TestImage image(4, 0x10000);
    vm_write_reg(9, SIZE_LONG, 0x3000);
    vm_write_reg(1, SIZE_LONG, 0x12345678);
    test_host.input = {'a', 'b'};
    trap(225);
    EXPECT_EQ(image.bytes[0x3000], 'a');
    EXPECT_EQ(image.bytes[0x3001], 'b');
    EXPECT_EQ(vm_read_reg(9, SIZE_LONG), 0x3000u);
    EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 0x12345678u);
}

TEST_F(ServicesTest, LineInputEndsWithMemory) {
    TestImage image(4, 0x1000);
    // Only two bytes of the image remain from here, so "lo" is stored and the rest is dropped.
    vm_write_reg(9, SIZE_LONG, 0xFFE);
    test_host_type("look");
    trap(225);
    EXPECT_EQ(image.bytes[0xFFE], 'l');
    EXPECT_EQ(image.bytes[0xFFF], 'o');
    EXPECT_EQ(image.bytes[0x1000], 0) << "nothing past the image";
    EXPECT_EQ(vm_read_reg(9, SIZE_LONG), 0xFFFu);
    EXPECT_EQ(vm_read_reg(1, SIZE_WORD), 1u) << "a full line";
}

// The refusal stores a lone newline, so A1 stays on the first buffer byte and D1.w is 1, as for an
// empty line.
TEST_F(ServicesTest, LineInputRefusedUndoOffersAFreshPrompt) {
    TestImage image(4, 0x10000);
    vm_write_reg(9, SIZE_LONG, 0x3000);
    test_host_type("#undo");
    trap(225);
    EXPECT_EQ(test_host.output, "\n[You can't \"undo\" what hasn't been done!]\n>");
    EXPECT_EQ(image.bytes[0x3000], 10);
    EXPECT_EQ(vm_read_reg(9, SIZE_LONG), 0x3000u);
    EXPECT_EQ(vm_read_reg(1, SIZE_WORD), 1u);
}

// 229 and 230 pop the return address at A7 and differ in Z. 228 skips one long before it pops, so
// A7 goes from 0x0001FFFE to 0x00010002 and then 0x00010006, with the upper word unchanged.
TEST_F(ServicesTest, ReturnsPopTheStack) {
    struct Case {
        uint8_t number;
        uint32_t a7_after;
        uint8_t z_after;
    };
    for (const auto& c : {Case{228, 0x00010006, FLAG_SET}, Case{229, 0xFFF4, FLAG_SET}, Case{230, 0xFFF4, FLAG_CLEAR}}) {
        test_host_reset();
        TestImage image(2, 0x10000);
        vm_write_reg(15, SIZE_LONG, c.number == 228 ? 0x0001FFFE : 0xFFF0);
        // 228 drops one long with the low word only: 0x1FFFE + 4 becomes 0x10002, read at 0x0002.
        write_be32(&image.bytes[c.number == 228 ? 0x0002 : 0xFFF0], 0x00001234);
        machine.flag_z = FLAG_SET;
        trap(c.number);
        EXPECT_EQ(machine.pc, 0x1234u) << int(c.number);
        EXPECT_EQ(vm_read_reg(15, SIZE_LONG), c.a7_after) << int(c.number);
        EXPECT_EQ(machine.flag_z, c.z_after) << int(c.number);
    }
}

TEST_F(ServicesTest, SmallServices) {
    TestImage image(4, 0x10000);
    trap(231);
    EXPECT_EQ(machine.flag_z, FLAG_SET);
    trap(232);
    EXPECT_EQ(machine.flag_z, FLAG_CLEAR);

    vm_write_reg(1, SIZE_LONG, 0xABCDEF00);
    trap(222);
    EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 0xABCDEF01u);

    vm_write_reg(0, SIZE_LONG, 0x1207);
    vm_write_reg(1, SIZE_LONG, 0x3403);
    trap(240);
    vm_write_reg(1, SIZE_LONG, 0);
    // The low word of 0x10000 is 0, so the picture stays only if the service tests D6 as a long.
    vm_write_reg(6, SIZE_LONG, 0x10000);
    trap(227);  // D6 not zero: the picture stays
    vm_write_reg(6, SIZE_LONG, 0);
    trap(227);
    EXPECT_EQ(test_host.pictures, (std::vector<std::pair<uint32_t, uint8_t>>{{7, 3}, {0, 0}}));

    vm_write_reg(1, SIZE_LONG, 0x100 | 'q');
    trap(243);
    EXPECT_EQ(test_host.output, "q");

    trap(237);
    EXPECT_EQ(vm_is_running(), 0);
}

TEST_F(ServicesTest, RestartWithoutARestartCopyStops) {
    TestImage image(4, 0x10000);
    trap(238);
    EXPECT_EQ(vm_is_running(), 0);
}

TEST_F(ServicesTest, RandomServices) {
    TestImage image(2, 0x10000);
    // A limit of 0 in D1.w must give 0 instead of a division by zero, and the upper word is kept.
    vm_write_reg(1, SIZE_LONG, 0xAAAA0000);
    for (int i = 0; i < 20; ++i) {
        trap(246);
        EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 0xAAAA0000u) << "modulo 1 is always 0";
    }
    for (int i = 0; i < 200; ++i) {
        // The result replaces the limit in D1.w, so the limit is written anew for each call.
        vm_write_reg(1, SIZE_WORD, 6);
        trap(246);
        EXPECT_LT(vm_read_reg(1, SIZE_WORD), 6u);
    }

    // Choose the seed whose next value has 0x1234 as its low word.
    uint32_t inverse = 1103515245u;
    // Newton's iteration for the inverse of an odd number modulo 2^32, relying on unsigned
    // wraparound. The multiplier is its own inverse modulo 8, so 3 bits are right at the start.
    // Each round doubles them, to 6, 12, 24 and 48, which makes the fifth round a spare.
    for (int i = 0; i < 5; ++i) inverse *= 2 - 1103515245u * inverse;
    game_random_seed((0x1234u - 12345u) * inverse);
    vm_write_reg(0, SIZE_LONG, 0x77777777);
    trap(247);
    // The low byte becomes the sum of the random word's two bytes, 0x12 + 0x34 = 0x46; the other
    // 24 bits of D0 stay.
    EXPECT_EQ(vm_read_reg(0, SIZE_LONG), 0x77777746u);
}

// Service 253 copies more registers in later versions. A0 sets property_table_base in all the
// cases; the version 1 case adds A3, version 2 adds A5 and D7, and version 4 adds A6 and D6.
TEST_F(ServicesTest, SystemPointersByVersion) {
    struct Case {
        uint8_t version;
        uint16_t call, table, limit, aliases, direct;
    };
    const Case cases[] = {
        {0, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA},
        {1, 0x3333, 0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA},
        {2, 0x3333, 0x5555, 0x0000, 0xAAAA, 0xAAAA},
        {4, 0x3333, 0x5555, 0x0000, 0x6666, 0x0666},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(c.version, 0x10000);
        // 0xAAAA marks a field the service left alone, so a write made in too early a version
        // shows.
        machine.line_f_call_address = machine.line_f_table_base = machine.line_f_direct_limit = 0xAAAA;
        game_services.property_alias_table = game_services.property_direct_limit = 0xAAAA;
        vm_write_reg(8, SIZE_LONG, 0x00011111);
        vm_write_reg(11, SIZE_LONG, 0x3333);
        vm_write_reg(13, SIZE_LONG, 0x5555);
        vm_write_reg(14, SIZE_LONG, 0x6666);
        vm_write_reg(6, SIZE_LONG, 0x0666);
        vm_write_reg(7, SIZE_LONG, 0x1FFFF);  // D7.w + 1 wraps to 0
        trap(253);
        EXPECT_EQ(game_services.property_table_base, 0x1111) << int(c.version);
        EXPECT_EQ(machine.line_f_call_address, c.call) << int(c.version);
        EXPECT_EQ(machine.line_f_table_base, c.table) << int(c.version);
        EXPECT_EQ(machine.line_f_direct_limit, c.limit) << int(c.version);
        EXPECT_EQ(game_services.property_alias_table, c.aliases) << int(c.version);
        EXPECT_EQ(game_services.property_direct_limit, c.direct) << int(c.version);
    }
}

}  // namespace
