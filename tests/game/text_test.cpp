/*
 * Checks how game text reaches the host, in two stages. The filter tests send characters to
 * game_output_char one by one and compare the spacing, capitals and line breaks that come out. The
 * decoder tests compress strings with TextEncoder, load them as a game file and print them by
 * number, so their output passes through the same filter. The filter remembers earlier characters,
 * and the decoder uses the carry flag to tell a new string from a resumed one, so the order of
 * calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/image.h"
#include "game/services.h"
#include "game/text.h"
#include "support/game_file.h"
#include "support/test_host.h"
#include "support/test_image.h"
#include "text_encoder.h"

namespace {

class OutputFilterTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
};

// The cast keeps bytes from 0x80 up, such as 0xFF, from turning negative where char is signed.
void send(const std::string& text) {
    for (char c : text) game_output_char(static_cast<uint8_t>(c));
}

struct FilterCase {
    std::vector<uint8_t> versions;
    std::string text;
    uint8_t plural;  // D2.b
    std::string printed;
};

// Some characters leave a mark that acts on what follows. In "hello.world" the full stop leaves
// both a space and a capital pending, so "w" comes out as " W"; a comma leaves only the space.
TEST_F(OutputFilterTest, AppliesItsRulesInOrder) {
    const std::vector<uint8_t> all = {0, 1, 2, 3, 4};
    // Up to version 2 "|" vanishes together with the character after it and "~" gives one newline;
    // from version 3 "|" is printed as it is and "~" gives two.
    const std::vector<uint8_t> early = {0, 1, 2};
    const std::vector<uint8_t> late = {3, 4};
    const FilterCase cases[] = {
        {all, "hello.world", 0, "hello. World"},
        {all, "yes,no", 0, "yes, no"},
        {all, "a  b", 0, "a b"},
        {all, "a\n\nb", 0, "a\nB"},
        {all, "a_ b", 0, "a  b"},
        {all, "a^b", 0, "a\nB"},
        {all, "apple@", 0, "apples"},
        {all, "apple@", 1, "apple"},
        {all, "\xFFthe", 0, "The"},
        {all, "end.\"he", 0, "end.\"he"},  // a double quote cancels the capital, any non-letter the space
        {all, "\xE1\xE2", 0, "ab"},         // bit 7 never printed
        {{4}, "\n x", 0, "\nX"},
        {{3}, "\n x", 0, "\n X"},
        {early, "a|xb", 0, "ab"},
        {early, "x.|ab", 0, "x.b"},  // the capital is spent on the letter "|" removes
        {late, "a|xb", 0, "a|xb"},
        {late, "text~", 0, "text\n\n"},
        {early, "text~", 0, "text\n"},
        {all, "\n~", 0, "\n\n"},  // the "~" adds one newline after a newline
        {early, "~~", 0, "\n\n"},  // a "~" break is never merged
        {late, "a~b", 0, "a\n\nB"},
    };
    for (const auto& c : cases) {
        for (uint8_t version : c.versions) {
            test_host_reset();
            TestImage image(version, 0x10000);
            vm_write_reg(2, SIZE_BYTE, c.plural);
            send(c.text);
            EXPECT_EQ(test_host.output, c.printed) << "version " << int(version) << " text \"" << c.text << "\"";
        }
    }
}

// While D3.b is set, text goes to the status line in capitals, or nowhere in version 4. The full
// stop sent before it must still be in force afterwards, so "y" prints as " Y".
TEST_F(OutputFilterTest, StatusTextGoesApartAndLeavesTheFilterAlone) {
    for (uint8_t version : {0, 3, 4}) {
        test_host_reset();
        TestImage image(version, 0x10000);
        send("x.");
        vm_write_reg(3, SIZE_BYTE, 1);
        send("room_name@ \xFF\n");
        vm_write_reg(3, SIZE_BYTE, 0);
        EXPECT_EQ(test_host.status, version < 4 ? "ROOM NAME  \n" : "") << "version " << int(version);
        EXPECT_EQ(game_filter.last_char, '.');
        EXPECT_TRUE(game_filter.space_pending);
        send("y");
        EXPECT_EQ(test_host.output, "x. Y");
    }
}

class TextDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }

    // Strings 0.. in bank 1, then the bank-2 strings, then the decode table in bank 2.
    void load_strings(const std::vector<std::string>& bank1, const std::vector<std::string>& bank2 = {}) {
        // The alphabet has to hold every character the tests load, since encode throws on one
        // without a code.
        TextEncoder encoder(" .@abcdefghijklmnopqrstuvwxyz");
        GameFile file;
        std::vector<uint16_t> offsets;  // of strings 1 and up; string 0 is at position 0
        for (size_t n = 0; n < bank1.size(); ++n) {
            if (n > 0) offsets.push_back(static_cast<uint16_t>(file.bank1.size()));
            auto bits = encoder.encode(bank1[n]);
            file.bank1.insert(file.bank1.end(), bits.begin(), bits.end());
        }
        // Offsets of bank-2 strings count from the start of bank 2, so it has to be empty before
        // the first is added.
        file.bank2.clear();
        for (const auto& text : bank2) {
            offsets.push_back(static_cast<uint16_t>(file.bank2.size()));
            auto bits = encoder.encode(text);
            file.bank2.insert(file.bank2.end(), bits.begin(), bits.end());
        }
        // Taken before the table is appended, while the two sizes still add up to the place where
        // it will start.
        file.decode_table_offset = static_cast<uint32_t>(file.bank1.size() + file.bank2.size());
        auto table = encoder.table(bank2.empty() ? 0 : static_cast<uint16_t>(bank1.size()), offsets);
        file.bank2.insert(file.bank2.end(), table.begin(), table.end());
        ASSERT_EQ(load_game_file(file), LOAD_OK) << game_load_error();
    }

    // C clear asks for a new string by its number in D0.w; with C set the call would resume a
    // paused one.
    void print_string(uint16_t n) {
        vm_write_reg(0, SIZE_WORD, n);
        machine.flag_c = FLAG_CLEAR;
        game_print_compressed();
    }
};

TEST_F(TextDecoderTest, PrintsStringsFromBothBanks) {
    load_strings({"zero", "one.two", "two", "three", "four"}, {"five", "six"});
    const char* expected[] = {"zero", "one. Two", "two", "three", "four", "five", "six"};
    for (uint16_t n = 0; n < 7; ++n) {
        test_host.output.clear();
        print_string(n);
        EXPECT_EQ(test_host.output, expected[n]) << "string " << n;
        EXPECT_EQ(machine.flag_c, FLAG_CLEAR);
    }
}

// An "@" after a space stops the decoder with C set, so that the game can print a name and call
// again. The second call relies on that flag and continues behind the "@".
TEST_F(TextDecoderTest, PausesAtAnAtSignAfterASpaceAndResumes) {
    load_strings({"take the @ and go", "apple@"});
    print_string(0);
    EXPECT_EQ(test_host.output, "take the ");
    EXPECT_EQ(machine.flag_c, FLAG_SET);
    send("lamp ");  // the game's own text; its space swallows the one after "@"
    game_print_compressed();
    EXPECT_EQ(test_host.output, "take the lamp and go");
    EXPECT_EQ(machine.flag_c, FLAG_CLEAR);

    test_host.output.clear();
    print_string(1);  // no space before it: the plural marker
    EXPECT_EQ(test_host.output, "apples");
    EXPECT_EQ(machine.flag_c, FLAG_CLEAR);
}

TEST_F(TextDecoderTest, ResumingWithNothingPausedStartsAtTheFirstString) {
    load_strings({"start"});
    machine.flag_c = FLAG_SET;
    game_print_compressed();
    EXPECT_EQ(test_host.output, "start");
}

TEST_F(TextDecoderTest, DamagedTablesEndTheString) {
    load_strings({"ok", "fine"});
    // A string number whose entry lies past the text: nothing, C clear.
    print_string(60000);
    EXPECT_EQ(test_host.output, "");
    EXPECT_EQ(machine.flag_c, FLAG_CLEAR);

    // An offset past the text data.
    uint8_t* entry = const_cast<uint8_t*>(game.decode_table) + 258;
    // This is the entry of string 1, the first after the 258-byte head, high byte first: 0xFFF0 is
    // far beyond these few bytes of text.
    entry[0] = 0xFF;
    entry[1] = 0xF0;
    print_string(1);
    EXPECT_EQ(test_host.output, "");

    // A tree that never reaches a leaf reads to the end of the text and stops.
    uint8_t* table = const_cast<uint8_t*>(game.decode_table);
    // Both branches of a node lead to the next one, and 127 leads back to 0. Writing 128 there
    // would set bit 7, which marks a leaf, and end the walk.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i % 128 == 127 ? 0 : i % 128 + 1);
    print_string(0);
    EXPECT_EQ(test_host.output, "");
    EXPECT_EQ(machine.flag_c, FLAG_CLEAR);
}

}  // namespace
