// Compressed text: the decode tree, the bit streams and the two banks, checked
// by walking the bytes of a packed game file independently of the tools' own
// decoder, and by that decoder too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/game_file.h"
#include "tools/text_codec.h"
#include "vm/byte_order.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

struct PackedFile {
    PackedText text;
    Bytes file;
};

// EXPECT_TRUE lets a failed pack run on, so a caller still gets a file and its own checks fail as
// well. The code area is two bytes long, which is why the tests that build a TextView start it at
// GAME_HEADER_SIZE + 2.
PackedFile pack_file(const std::vector<Bytes>& texts) {
    PackedFile packed;
    std::string message;
    EXPECT_TRUE(text_pack(texts, packed.text, message)) << message;
    GameFileHeader header;
    header.version = 3;
    header.decode_table_offset = packed.text.decode_table_offset;
    packed.file = game_file_build(header, Bytes{0x60, 0xFE}, packed.text.bank1, packed.text.bank2, {});
    return packed;
}

// The interpreter's walk, read straight from the file: table words at
// 256 + 2n, bank-2 strings offset by bank 1's size, bits from the least
// significant end, a branch byte of 0x80 or more is a leaf.
std::string decode_from_file(const Bytes& file, uint32_t n) {
    uint32_t code_size = read_be32(&file[14]);
    uint32_t string1_size = read_be32(&file[18]);
    // The table offset and the bound below count from the start of bank 1 and run over both banks.
    uint32_t text_size = string1_size + read_be32(&file[22]);
    uint32_t table = read_be32(&file[30]);
    const uint8_t* text = file.data() + GAME_HEADER_SIZE + code_size;
    auto word = [&](uint32_t at) { return read_be16(text + table + at); };
    uint32_t position = 0;
    if (n > 0) {
        // String 0 has no offset word: it starts at 0, and the slot it would use, word(256), holds
        // the number of the first bank 2 string, or 0 when there is none. With 5 there, strings 1
        // to 4 use their word as it is and string 5 onwards add bank 1's size.
        position = word(256 + 2 * n);
        if (word(256) != 0 && n >= word(256)) position += string1_size;
    }
    std::string out;
    // The mask lives outside the loop because characters are not byte aligned: after a three-bit
    // code the next character starts at bit 3 of the same byte.
    unsigned mask = 1;
    for (;;) {
        uint8_t node = 0;
        uint8_t branch;
        do {
            // Without this bound a damaged offset or a missing terminator would read beyond the
            // text. The marker makes the result differ from the expected string, so the caller's
            // comparison fails.
            if (position >= text_size) return out + "<past the end>";
            // The table is two halves of 128 bytes, the first for a clear bit and the second for a
            // set one. Node 5 continues at table[5] or table[133].
            branch = text[table + ((text[position] & mask) ? 128 : 0) + node];
            mask <<= 1;
            if (mask > 128) {
                mask = 1;
                ++position;
            }
            node = branch;
        } while (branch < 0x80);
        // Leaf 0x80 carries character 0, the terminator, so it ends the string and is not added to
        // it.
        if ((branch & 0x7F) == 0) return out;
        out += static_cast<char>(branch & 0x7F);
    }
}

std::string every_character() {
    std::string all;
    // Starts at 1 because character 0 is the terminator and cannot occur inside a string.
    for (int c = 1; c < 128; ++c) all += static_cast<char>(c);
    return all;
}

// Counts growing like Fibonacci numbers give the deepest tree there is: one
// character per level, codes longer than a byte.
std::vector<std::string> skewed_counts() {
    std::vector<std::string> texts;
    uint64_t a = 1, b = 1;
    for (int c = 1; c < 28; ++c) {
        // Each string repeats one character of its own, from '!' to ';', with lengths 1, 1, 2, 3,
        // 5 and so on up to 196418 for the 27th.
        texts.push_back(std::string(a, static_cast<char>(' ' + c)));
        uint64_t next = a + b;
        a = b;
        b = next;
    }
    return texts;
}

struct TextCase {
    const char* name;
    std::vector<std::string> texts;
};

TEST(TextPacking, EveryStringDecodesBackExactly) {
    const TextCase cases[] = {
        {"empty strings only: the tree is the terminator alone", {"", "", ""}},
        {"one string of one character", {"a"}},
        {"the filter's markers pass as they are", {"hello.world", "take the @ and go^", "~a|xb_c", "\"quoted\""}},
        {"every 7-bit character", {every_character(), "", every_character() + every_character()}},
        {"skewed counts give codes longer than a byte", skewed_counts()},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Bytes> texts;
        for (const std::string& t : c.texts) texts.push_back(bytes_of(t));
        PackedFile packed = pack_file(texts);
        TextView view{packed.file.data() + GAME_HEADER_SIZE + 2,
                      static_cast<uint32_t>(packed.text.bank1.size() + packed.text.bank2.size()),
                      static_cast<uint32_t>(packed.text.bank1.size()), packed.text.decode_table_offset};
        uint32_t count = 0;
        ASSERT_TRUE(text_string_count(view, count));
        EXPECT_EQ(count, c.texts.size());
        for (uint32_t n = 0; n < c.texts.size(); ++n) {
            // The file walk takes its offsets from the header while the view below gets them from
            // the packer's result, so a header that disagrees with the text fails here even if
            // text_decode_string succeeds.
            EXPECT_EQ(decode_from_file(packed.file, n), c.texts[n]) << "string " << n;
            Bytes decoded;
            std::string message;
            ASSERT_TRUE(text_decode_string(view, n, decoded, message)) << message;
            EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.texts[n]) << "string " << n;
        }
    }
}

// A full tree with 128 leaves has 127 inner nodes, numbered 0 to 126. Those use 254 branches, 128
// to leaves and 126 to the nodes other than the root. The two entries left over, 127 and 255, must
// not look like leaves or the count below would be off.
TEST(TextPacking, TableHoldsOnlyNodesAndLeaves) {
    PackedFile packed = pack_file({bytes_of(every_character())});
    // The table offset counts from the start of bank 1 but the table lies in bank 2, so bank 1's
    // size comes off first.
    const uint8_t* table = packed.text.bank2.data() + (packed.text.decode_table_offset - packed.text.bank1.size());
    int leaves = 0;
    for (int i = 0; i < 256; ++i) {
        if (table[i] >= 0x80) ++leaves;
        else EXPECT_LT(table[i], 127) << "branch " << i << " names a node that does not exist";
    }
    EXPECT_EQ(leaves, 128);  // each character once, the terminator included
    EXPECT_EQ(read_be16(table + 256), 0);  // everything in bank 1
    // The table ends bank 2. With a single string it is 256 branch bytes and one word, 258 bytes,
    // since string 0 needs no offset.
    EXPECT_EQ(packed.text.decode_table_offset, packed.text.bank1.size() + packed.text.bank2.size() - 258);
}

TEST(TextPacking, RefusesBadInput) {
    std::string message;
    PackedText packed;
    EXPECT_FALSE(text_pack({}, packed, message));
    // A leaf has seven bits for its character, so 0x80 cannot be coded. The message has to name
    // the string by its index.
    EXPECT_FALSE(text_pack({Bytes{'a', 0x80}}, packed, message));
    EXPECT_NE(message.find("string 0"), std::string::npos);
}

// Random prose-like text, seeded so a failure can be replayed.
std::vector<Bytes> random_strings(uint32_t seed, size_t count, size_t length, int alphabet) {
    std::mt19937 random(seed);
    std::vector<Bytes> texts(count);
    for (Bytes& t : texts) {
        // Adds 0 to 39 characters, so the strings start at irregular offsets.
        size_t n = length + random() % 40;
        for (size_t i = 0; i < n; ++i) t.push_back(static_cast<uint8_t>(' ' + random() % alphabet));
    }
    return texts;
}

TEST(TextBanks, LaterStringsMoveToBank2WhenOffsetsRunOut) {
    uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    // At least 104,000 characters at nearly six bits each make over 76,000 bytes, so whatever the
    // seed, some string would start beyond 0xFFFF.
    std::vector<Bytes> texts = random_strings(seed, 1300, 80, 60);
    PackedFile packed = pack_file(texts);
    const PackedText& t = packed.text;

    // Has to be an ASSERT: 0 means that no string moved, and the index first_bank2_string - 1
    // below would then be out of range.
    ASSERT_GT(t.first_bank2_string, 0);
    EXPECT_GT(t.bank1.size(), STRING_BLOCK_SIZE) << "bank 1 should need both of its blocks";
    EXPECT_GT(t.bank1.size(), 0xFFFFu) << "the move to bank 2 comes only when a start would not fit 16 bits";
    EXPECT_LE(t.positions[t.first_bank2_string - 1], 0xFFFFu);
    // Positions run on across both banks, so the first string of bank 2 sits exactly at bank 1's
    // size.
    EXPECT_EQ(t.positions[t.first_bank2_string], t.bank1.size());

    TextView view{packed.file.data() + GAME_HEADER_SIZE + 2, static_cast<uint32_t>(t.bank1.size() + t.bank2.size()),
                  static_cast<uint32_t>(t.bank1.size()), t.decode_table_offset};
    Bytes decoded;
    std::string message;
    for (uint32_t n = 0; n < texts.size(); ++n) {
        ASSERT_EQ(decode_from_file(packed.file, n), std::string(texts[n].begin(), texts[n].end())) << "string " << n;
        ASSERT_TRUE(text_decode_string(view, n, decoded, message)) << message;
        ASSERT_EQ(decoded, texts[n]) << "string " << n;
    }
}

TEST(TextBanks, TextBeyondBothBanksIsRefused) {
    // At least 220,000 characters at about 6.5 bits each need over 170,000 bytes, more than two
    // ranges of 16-bit offsets can reach.
    std::vector<Bytes> texts = random_strings(7, 2200, 100, 95);
    PackedText packed;
    std::string message;
    EXPECT_FALSE(text_pack(texts, packed, message));
    EXPECT_NE(message.find("bank 2"), std::string::npos) << message;
}

TEST(TextDecoder, StaysInsideHostileText) {
    // A table whose root points to itself on every branch never reaches a leaf,
    // and offsets that point past the end of the text.
    Bytes text(300, 0);
    // This is string 1's offset word. 0xFFF0 is far beyond the 300 bytes of text.
    write_be16(&text[256 + 2], 0xFFF0);
    TextView view{text.data(), static_cast<uint32_t>(text.size()), static_cast<uint32_t>(text.size()), 0};
    Bytes out;
    std::string message;
    EXPECT_FALSE(text_decode_string(view, 0, out, message));
    EXPECT_FALSE(text_decode_string(view, 1, out, message));
    EXPECT_NE(message.find("outside"), std::string::npos) << message;
    // From 100 only 200 bytes remain, fewer than the 258 of the branches and the first word.
    view.decode_table_offset = 100;  // the fixed part of the table does not fit
    EXPECT_FALSE(text_decode_string(view, 0, out, message));
}

}  // namespace
