/*
 * Runs game_match_words on small dictionaries and checks the records it leaves in image memory and
 * the registers it changes. A test makes an image, installs dictionary bytes or copies them into
 * memory, puts the typed word at INPUT and calls match, which loads the registers and starts the
 * search. The records are then read back from LIST up to A2. Tests that need several images call
 * test_host_reset between them, so that each search starts afresh.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/lookups.h"
#include "service_fixture.h"
#include "support/test_image.h"
#include "vm/byte_order.h"

namespace {

// Places in the 0x10000-byte images, at least 0x1000 bytes apart so that the short data at one
// does not reach the next.
constexpr uint16_t INPUT = 0x1000;
constexpr uint16_t LIST = 0x2000;
constexpr uint16_t ADJECTIVE_LISTS = 0x4000;
constexpr uint16_t TYPED_ADJECTIVES = 0x5000;
constexpr uint16_t DICTIONARY_IN_MEMORY = 0x6000;

// One four-byte result as it lies in memory: two single bytes, then the entry number, high byte
// first.
struct Record {
    uint8_t flags;
    uint8_t section;
    uint16_t entry;
    bool operator==(const Record&) const = default;
};

// Lets a failed comparison print its records; without the int conversions the two bytes would come
// out as characters.
std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "{" << int(r.flags) << ", " << int(r.section) << ", " << r.entry << "}";
}

// Dictionary bytes for entries written in capitals; "|" ends a section, "_" is a word gap.
std::vector<uint8_t> dictionary_bytes(const std::vector<std::string>& entries, bool end_mark = true) {
    // {"GO", "|", "TAKE"} becomes 47 CF 82 54 41 4B C5 81: the top bit marks an entry's last
    // letter, and 82 and 81 stand alone.
    std::vector<uint8_t> out;
    for (const auto& entry : entries) {
        if (entry == "|") {
            out.push_back(0x82);
            continue;
        }
        for (char c : entry) out.push_back(static_cast<uint8_t>(c));
        // An entry must not be empty, or the mark would fall on the byte before it.
        out.back() |= 0x80;
    }
    if (end_mark) out.push_back(0x81);
    return out;
}

class MatchWordsTest : public ServiceFixture {
protected:
    // Copies the terminator too, so the word ends where the text does.
    static void type(TestImage& image, const std::string& text) {
        std::memcpy(&image.bytes[INPUT], text.c_str(), text.size() + 1);
    }

    // Registers 8 and up are the address registers, so 8 + 2 is A2; 6 is D6. A `dictionary_start`
    // of 0 goes with an installed dictionary, another value is the address of one in memory.
    static void match(uint8_t first_section = 2, uint16_t dictionary_start = 0, uint16_t synonyms = 0) {
        vm_write_reg(8 + 0, SIZE_LONG, ADJECTIVE_LISTS);
        vm_write_reg(8 + 1, SIZE_LONG, TYPED_ADJECTIVES);
        vm_write_reg(8 + 2, SIZE_LONG, LIST);
        vm_write_reg(8 + 3, SIZE_LONG, dictionary_start);
        vm_write_reg(8 + 5, SIZE_LONG, synonyms);
        vm_write_reg(8 + 6, SIZE_LONG, INPUT);
        vm_write_reg(6, SIZE_BYTE, first_section);
        game_match_words();
    }

    // The records between the list start and A2.
    static std::vector<Record> results(const TestImage& image) {
        std::vector<Record> out;
        // A2 is left just past the last record, so a search that found nothing gives an empty
        // list.
        for (uint32_t at = LIST; at < vm_read_reg(8 + 2, SIZE_WORD); at += 4) {
            out.push_back({image.bytes[at], image.bytes[at + 1], read_be16(&image.bytes[at + 2])});
        }
        return out;
    }
};

struct MatchCase {
    const char* what;
    std::vector<uint8_t> versions;
    std::vector<std::string> entries;
    std::string input;
    std::vector<Record> records;
    // 1 after a single word or no match; 5 for "pick up", which is the place of the u.
    uint16_t a6_past_start;  // A6 - start of the word
    uint16_t d0;
};

TEST_F(MatchWordsTest, MatchesEntriesByVersion) {
    const std::vector<uint8_t> all = {0, 1, 2, 3, 4};
    const std::vector<uint8_t> later = {1, 2, 3, 4};
    const MatchCase cases[] = {
        {"either case", all, {"LAMP"}, "Lamp", {{0, 2, 0}}, 1, 0},
        {"word followed by a space", all, {"TAKE", "LAMP"}, "lamp now", {{0, 2, 1}}, 1, 0},
        {"apostrophe", all, {"LAMP"}, "lamp's", {{0, 2, 0}}, 1, 512 + 's'},
        {"a longer entry is no match", all, {"LAMPS"}, "lamp", {}, 1, 0},
        {"a longer word is no match", later, {"LAMP"}, "lamps", {}, 1, 0},
        {"version 0: seven letters end a word", {0}, {"LANTERNS"}, "lantern", {{0, 2, 0}}, 1, 0},
        {"version 0: seven letters run on", {0}, {"LANTERNS"}, "lanternsxyz", {{0, 2, 0}}, 1, 0},
        {"later: seven letters are not enough", later, {"LANTERNS"}, "lantern", {}, 1, 0},
        {"later: no running on", later, {"LANTERNS"}, "lanternsxyz", {}, 1, 0},
        {"four letters are too few", all, {"LANTERN"}, "lant", {}, 1, 0},
        {"sections and entries", all, {"GO", "|", "TAKE", "GO", "|", "GO"}, "go", {{0, 2, 0}, {0, 3, 1}, {0, 4, 0}},
         1, 0},
        {"a rejected entry is skipped whole", all, {"NORTH", "NO"}, "no", {{0, 2, 1}}, 1, 0},
        {"phrase chosen over its first word", {2, 3, 4}, {"PICK", "PICK_UP"}, "pick up", {{0, 2, 1}}, 5, 0},
        {"version 0 has no word gap", {0}, {"PICK_UP"}, "pick up", {}, 1, 0},
        {"a trailing space entry, before version 4", {1, 2, 3}, {"GO "}, "go", {{0, 2, 0}}, 1, 0},
        {"a trailing space entry, version 4", {4}, {"GO "}, "go", {}, 1, 0},
    };
    for (const auto& c : cases) {
        for (uint8_t version : c.versions) {
            // Versions share a case but not an image, so nothing one search wrote can reach the
            // next.
            test_host_reset();
            TestImage image(version, 0x10000);
            install_dictionary(dictionary_bytes(c.entries));
            type(image, c.input);
            match();
            EXPECT_EQ(results(image), c.records) << c.what << ", version " << int(version);
            // A5 stays one behind A6 in every case, matched or not.
            EXPECT_EQ(vm_read_reg(8 + 5, SIZE_WORD) + 1, vm_read_reg(8 + 6, SIZE_WORD)) << c.what;
            EXPECT_EQ(vm_read_reg(8 + 6, SIZE_WORD), INPUT + c.a6_past_start) << c.what << ", version " << int(version);
            // Only the apostrophe case expects more than 0: 512 + 115, the code of s.
            EXPECT_EQ(vm_read_reg(0, SIZE_WORD), c.d0) << c.what;
        }
    }
}

TEST_F(MatchWordsTest, FirstPassEndsItsListWithAMark) {
    TestImage image(2, 0x10000);
    install_dictionary(dictionary_bytes({"PICK", "PICK_UP"}));
    type(image, "pick up");
    match();
    // Both first-pass records, then the mark; the phrase was then moved to the front.
    EXPECT_EQ(read_be16(&image.bytes[LIST + 8]), 0xFFFF);
    // Two records were written but one counts: A2 stands a single record past the start, though
    // the mark lies at LIST + 8.
    EXPECT_EQ(vm_read_reg(8 + 2, SIZE_LONG), LIST + 4u);
    EXPECT_EQ(vm_read_reg(8 + 5, SIZE_WORD), INPUT + 4u) << "A5 moved by the phrase's length less 2";
}

TEST_F(MatchWordsTest, SynonymsNameTheEntryMeant) {
    TestImage image(1, 0x10000);
    std::vector<uint8_t> bytes = dictionary_bytes({"FOO", "BAR"});
    // Taken before the table is appended: two entries of three letters and the end mark put it at
    // offset 7.
    uint16_t synonyms = static_cast<uint16_t>(bytes.size());
    bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0xC6});  // entry 1: section 6, entry 6
    install_dictionary(bytes);
    type(image, "bar");
    // Section 11 is what sends the match through the table; BAR is entry 1, so the second word
    // there replaces both its section and its number.
    match(11, 0, synonyms);
    EXPECT_EQ(results(image), (std::vector<Record>{{0, 6, 6}}));
}

TEST_F(MatchWordsTest, VersionZeroKeepsSectionElevenAsItIs) {
    TestImage image(0, 0x10000);
    install_dictionary(dictionary_bytes({"FOO"}));
    type(image, "foo");
    // The counterpart of the test above: here the record keeps section 11 and entry 0.
    match(11, 0, 0);
    EXPECT_EQ(results(image), (std::vector<Record>{{0, 11, 0}}));
}

struct AdjectiveCase {
    std::vector<uint16_t> typed;
    bool kept;
};

// BOX is entry 1, so the search must step over entry 0's string to reach the right adjectives. No
// typed adjective at all keeps the match, and the order typed does not matter: 9 then 7 passes.
TEST_F(MatchWordsTest, SectionSixMatchesNeedEveryTypedAdjective) {
    const AdjectiveCase cases[] = {
        {{}, true},
        {{7}, true},
        {{9, 7}, true},
        {{7, 5}, false},  // 5 belongs to entry 0's string only
        {{0x0105}, false},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(1, 0x10000);
        install_dictionary(dictionary_bytes({"LAMP", "BOX"}));
        // Entry 0's adjectives: 5; entry 1's: 7 and 9 (each stored plus 3).
        const uint8_t lists[] = {8, 0, 10, 12, 0};
        // 8 is 5 plus 3, 10 is 7 plus 3 and 12 is 9 plus 3; a zero ends each entry's string.
        std::memcpy(&image.bytes[ADJECTIVE_LISTS], lists, sizeof lists);
        for (size_t i = 0; i < c.typed.size(); ++i) image.words(TYPED_ADJECTIVES + 2 * i, {c.typed[i]});
        type(image, "box");
        match(6);
        EXPECT_EQ(results(image).size(), c.kept ? 1u : 0u) << "typed " << c.typed.size();
        // D1 tells the outcome as well: 0 when the match was kept, 1 when the adjectives ruled it
        // out.
        EXPECT_EQ(vm_read_reg(1, SIZE_WORD), c.kept ? 0u : 1u);
    }
}

TEST_F(MatchWordsTest, GamesWithoutADictionarySectionUseMemory) {
    TestImage image(1, 0x10000);
    std::vector<uint8_t> bytes = dictionary_bytes({"NORTH", "LAMP"});
    std::memcpy(&image.bytes[DICTIONARY_IN_MEMORY], bytes.data(), bytes.size());
    type(image, "lamp");
    // Nothing is installed here; the address passed for A3 is what leads the search to the copied
    // bytes.
    match(2, DICTIONARY_IN_MEMORY);
    EXPECT_EQ(results(image), (std::vector<Record>{{0, 2, 1}}));
}

TEST_F(MatchWordsTest, WalksWithoutAnEndMarkStop) {
    {
        // The dictionary section's end reads as its end mark.
        TestImage image(1, 0x10000);
        // Without the 0x81 the last byte is the P of LAMP with its top bit set, so the match must
        // be completed right at the end of the section.
        install_dictionary(dictionary_bytes({"LAMP"}, false));
        type(image, "lamp");
        match();
        EXPECT_EQ(results(image), (std::vector<Record>{{0, 2, 0}}));
    }
    test_host_reset();
    {
        // Memory with no end mark anywhere, and a word that runs to the end of memory.
        TestImage image(1, 0x10000);
        // 'A' is 0x41, with the top bit clear, so no entry ever ends, and no zero ends the typed
        // word either. Both walks have to stop at the limit of memory.
        std::memset(image.bytes.data(), 'A', 0x10000);
        image.bytes[LIST] = image.bytes[LIST + 1] = 0;
        match(2, DICTIONARY_IN_MEMORY);
        // Reaching this line is half the test; A6 must also have moved by one, as after any word
        // without a match.
        EXPECT_EQ(vm_read_reg(8 + 6, SIZE_WORD), INPUT + 1u);
    }
}

}  // namespace
