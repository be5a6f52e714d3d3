#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "service_fixture.h"
#include "support/test_image.h"

namespace {

using ServiceWalksTest = ServiceFixture;

uint32_t a(int n) { return vm_read_reg(8 + n, SIZE_LONG); }

void put(TestImage& image, uint32_t at, const std::vector<uint8_t>& bytes) {
    std::memcpy(&image.bytes[at], bytes.data(), bytes.size());
}

// Bit 7 marks the last letter of a word, so "HELLO" fills 0 to 4, "a" is at 5 and "bc" at 6 and 7.
// The final 0x81 is the end mark.
const std::vector<uint8_t> WORDS = {'H', 'E', 'L', 'L', 'O' | 0x80, 'a' | 0x80, 'b', 'c' | 0x80, 0x81};

TEST_F(ServiceWalksTest, DictionaryWordServices) {
    TestImage image(2, 0x10000);
    install_dictionary(WORDS);

    set_a(0, 0x2000);
    set_a(1, 0);
    trap(233);
    EXPECT_EQ(std::string(image.bytes.begin() + 0x2000, image.bytes.begin() + 0x2005), "HELL\xCF");
    EXPECT_EQ(a(0), 0x2005u);
    EXPECT_EQ(a(1), 5u);

    // 234 with D1.b set prints to the status line and keeps D3.
    set_a(1, 6);
    set_d(1, 1);
    set_d(3, 0x44);
    trap(234);
    EXPECT_EQ(test_host.status, "BC");
    EXPECT_EQ(a(1), 8u);
    EXPECT_EQ(vm_read_reg(3, SIZE_LONG), 0x44u);
    set_a(1, 0);
    set_d(1, 0);
    trap(234);
    EXPECT_EQ(test_host.output, "HELLO");

    set_a(1, 2);
    set_d(1, 'X');
    trap(235);
    EXPECT_EQ(game.dictionary[2], 'X');
    set_d(1, 0);
    trap(236);
    EXPECT_EQ(vm_read_reg(1, SIZE_BYTE), uint32_t{'X'});

    // Past the dictionary's end: stores are dropped, fetches read the end mark,
    // and a copy stops there.
    set_a(1, 500);
    set_d(1, 0x11);
    trap(235);
    trap(236);
    EXPECT_EQ(vm_read_reg(1, SIZE_BYTE), 0x81u);
    set_a(0, 0x3000);
    trap(233);
    EXPECT_EQ(image.bytes[0x3000], 0x81);
    EXPECT_EQ(a(1), 501u);
}

TEST_F(ServiceWalksTest, DictionaryServicesWithoutADictionaryDoNothing) {
    TestImage image(2, 0x10000);
    put(image, 0, WORDS);  // the same bytes in memory must not be used
    for (uint8_t number : {233, 234, 235, 236}) {
        set_a(0, 0x2000);
        set_a(1, 0);
        set_d(1, 0x5A);
        trap(number);
        EXPECT_EQ(a(0), 0x2000u) << int(number);
        EXPECT_EQ(a(1), 0u) << int(number);
        EXPECT_EQ(vm_read_reg(1, SIZE_LONG), 0x5Au) << int(number);
    }
    EXPECT_EQ(image.bytes[0], 'H');
    EXPECT_EQ(image.bytes[0x2000], 0);
    EXPECT_EQ(test_host.output + test_host.status, "");
}

struct SkipCase {
    const char* what;
    uint8_t number;
    bool dictionary;  // words come from a dictionary section rather than memory
    uint16_t count;
    uint32_t a0_after, a1_after;
};

// Three strings from 0x100 take 3 + 2 + 1 bytes, the empty one counting as its zero alone, which
// gives 0x106. Two words take 5 + 1 bytes, and service 252 moves over one word at A0 and one
// string at A1 for each count.
TEST_F(ServiceWalksTest, SkipStringsAndWords) {
    // Strings at 0x100: "ab", "c", "", "d". Words in memory at 0x200, as in WORDS.
    const SkipCase cases[] = {
        {"241 three strings", 241, false, 3, 0, 0x106},
        {"241 a count of 0 skips nothing", 241, false, 0, 0, 0x100},
        {"251 two words from memory", 251, false, 2, 0, 0x206},
        {"251 two words from the dictionary", 251, true, 2, 0, 6},
        {"252 two pairs", 252, false, 2, 0x206, 0x105},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(1, 0x10000);
        put(image, 0x100, {'a', 'b', 0, 'c', 0, 0, 'd', 0});
        put(image, 0x200, WORDS);
        if (c.dictionary) install_dictionary(WORDS);
        uint16_t words = c.dictionary ? 0 : 0x200;
        set_a(0, c.number == 252 ? words : 0);
        set_a(1, c.number == 251 ? words : 0x100);
        set_d(0, c.count);
        set_d(2, c.count);
        trap(c.number);
        EXPECT_EQ(a(0), c.a0_after) << c.what;
        EXPECT_EQ(a(1), c.a1_after) << c.what;
        // Service 251 counts in D2, the other two in D0. Only 241 leaves its count unchanged.
        uint32_t counter = c.number == 251 ? vm_read_reg(2, SIZE_WORD) : vm_read_reg(0, SIZE_WORD);
        EXPECT_EQ(counter, c.number == 241 ? c.count : 0u) << c.what << ": the count ends at 0";
    }
}

// Taken byte by byte, 65535 strings of 65536 bytes each would mean over four billion reads, so the
// time limit holds only if whole rounds are shortened. A start just past the only end byte comes
// back to the same address.
TEST_F(ServiceWalksTest, SkipsThatGoRoundMemoryEndQuickly) {
    // One zero and one bit-7 byte in the whole 64 KiB: every skip goes all the way round.
    TestImage image(3, 0x10000);
    std::memset(image.bytes.data(), 0x01, 0x10000);
    image.bytes[0x8000] = 0;
    image.bytes[0x9000] = 0x80;
    auto started = std::chrono::steady_clock::now();

    set_a(1, 0x8001);
    set_d(0, 0xFFFF);
    trap(241);
    EXPECT_EQ(a(1), 0x8001u);

    set_a(1, 0x1234);
    set_d(2, 0);  // 65536 words
    trap(251);
    EXPECT_EQ(a(1), 0x9001u);

    set_a(0, 0x9001);
    set_a(1, 0x8001);
    // For 251 and 252 a count of 0 means 65536, unlike 241, where it skips nothing.
    set_d(0, 0);
    trap(252);
    EXPECT_EQ(a(0), 0x9001u);
    EXPECT_EQ(a(1), 0x8001u);

    // Three zeros: a whole round passes three strings, so 65534 strings end two zeros on.
    image.bytes[0x9000] = 0x01;
    image.bytes[0x1000] = image.bytes[0x5000] = image.bytes[0x9000] = 0;
    image.bytes[0x8000] = 0x01;
    set_a(1, 0x1001);
    // 65534 is 3 * 21844 + 2. After the full rounds two strings remain, ending at the zeros at
    // 0x5000 and 0x9000.
    set_d(0, 65534);
    trap(241);
    EXPECT_EQ(a(1), 0x9001u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

// No byte is zero or has bit 7 set, so no string or word ends. The registers are set once for all
// three services, since each must leave them as they were.
TEST_F(ServiceWalksTest, SkipsThatCanNeverEndChangeNothing) {
    TestImage image(3, 0x10000);
    std::memset(image.bytes.data(), 0x01, 0x10000);
    set_a(0, 0x10);
    set_a(1, 0x20);
    set_d(0, 3);
    set_d(2, 3);
    for (uint8_t number : {241, 251, 252}) {
        trap(number);
        EXPECT_EQ(a(0), 0x10u) << int(number);
        EXPECT_EQ(a(1), 0x20u) << int(number);
        EXPECT_EQ(vm_read_reg(0, SIZE_LONG), 3u) << int(number);
        EXPECT_EQ(vm_read_reg(2, SIZE_LONG), 3u) << int(number);
    }
}

TEST_F(ServiceWalksTest, WalksPastASmallImageStayInsideIt) {
    // Version 4 does not wrap: addresses past the image read its first byte.
    TestImage image(4, 0x100);
    std::memset(image.bytes.data(), 0x01, 0x100);
    image.bytes[0] = 0;
    set_a(1, 0xF0);
    set_d(0, 2);
    // The first string runs from 0xF0 to the image's end and finds its zero at 0x100, which reads
    // byte 0. The second is empty, ended by the same byte seen at 0x101, so A1 stops at 0x102.
    trap(241);
    EXPECT_EQ(a(1), 0x102u);
    EXPECT_FALSE(test_host.errors.empty());
    EXPECT_EQ(test_host.errors[0], "Outside memory experience");
}

}  // namespace
