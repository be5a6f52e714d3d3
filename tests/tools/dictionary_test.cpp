// The dictionary source, its game-file bytes, and the way back from the bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dictionary_binary.h"
#include "tools/dictionary_source.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A parse error fails the test but does not stop it: ASSERT_TRUE cannot be used in a function that
// returns a value. The caller carries on with whatever the parser had filled in, so when several
// failures appear, the first one, with its source line, is the one to read.
DictionarySource parse(const std::string& source) {
    DictionarySource dictionary;
    SourceError error;
    EXPECT_TRUE(dictionary_parse(source, dictionary, error)) << "line " << error.line << ": " << error.message;
    return dictionary;
}

// The parse step is evaluated as an argument, so its failure is reported ahead of the failure of
// the compile step that follows from it.
CompiledDictionary compile(const std::string& source) {
    CompiledDictionary compiled;
    std::string message;
    EXPECT_TRUE(dictionary_compile(parse(source), compiled, message)) << message;
    return compiled;
}

// Bytes back to source, with the adjective lists taken from `compiled` as the
// game's memory would hold them.
std::string listing(const CompiledDictionary& compiled) {
    DictionarySource read;
    std::vector<std::string> notes;
    dictionary_read(compiled.bytes.data(), static_cast<uint32_t>(compiled.bytes.size()), read, notes);
    // The entries have to be read first. The lists carry no count, just one zero-ended list for
    // each entry of section 6, so `read` must already hold those entries. The address is 0 because
    // this buffer contains the lists and nothing else.
    dictionary_read_adjectives(compiled.adjective_lists.data(), static_cast<uint32_t>(compiled.adjective_lists.size()),
                               0, read, notes);
    // The message is evaluated only when the check fails, and then there is at least one note, so
    // notes[0] exists.
    EXPECT_TRUE(notes.empty()) << notes[0];
    return dictionary_format(read);
}

// A word has no length or separator; the high bit on its last character ends it. "go" becomes
// 0x67, 0xEF. The word must not be empty, since both end() - 1 and back() need a character.
void append_word(Bytes& out, const std::string& word) {
    out.insert(out.end(), word.begin(), word.end() - 1);
    out.push_back(static_cast<uint8_t>(word.back() | 0x80));
}

// Builds the expected bytes by hand, independently of the compiler. Sections the source skips
// still take a byte each, because a section's number is just its place in the sequence.
TEST(DictionaryBytes, EntriesSectionsSynonymsAndAdjectives) {
    CompiledDictionary compiled = compile(
        "[section 0 verbs]\n"
        "  go\n"
        "  pick_up\n"
        "[section 2]\n"
        "  red\n"
        "  big\n"
        "[section 6 nouns]\n"
        "  a\n  b\n  c\n  d\n  e\n  f\n"
        "  lamp: red big 7\n"
        "[section 11]\n"
        "  lantern = nouns:lamp\n"
        "  walk = go\n");

    Bytes expected;
    append_word(expected, "go");
    append_word(expected, "pick_up");
    // A 0x82 closes a section, so two in a row finish section 0 and pass over section 1, leaving
    // the next word in section 2.
    expected.push_back(0x82);  // section 1, empty
    expected.push_back(0x82);
    append_word(expected, "red");
    append_word(expected, "big");
    for (int s = 3; s <= 6; ++s) expected.push_back(0x82);
    for (const char* w : {"a", "b", "c", "d", "e", "f", "lamp"}) append_word(expected, w);
    for (int s = 7; s <= 11; ++s) expected.push_back(0x82);
    append_word(expected, "lantern");
    append_word(expected, "walk");
    expected.push_back(0x81);
    // Taken after the 0x81 end mark and before the table is appended, so it is the offset of the
    // first synonym word.
    uint16_t table = static_cast<uint16_t>(expected.size());
    // Synonym words: section | entry << 5. Entry 6 of section 6 is 0x00C6.
    for (uint8_t b : {0x00, 0xC6, 0x00, 0x00}) expected.push_back(b);

    EXPECT_EQ(compiled.bytes, expected);
    EXPECT_EQ(compiled.synonym_table, table);
    // One list per entry of section 6; codes are entry numbers of section 2, or as written, plus 3.
    EXPECT_EQ(compiled.adjective_lists, (Bytes{0, 0, 0, 0, 0, 0, 3, 4, 10, 0}));
    EXPECT_EQ(compiled.entry_positions[0][1], 2);
    // Positions count bytes from the start of the dictionary: 9 for go and pick_up, 2 section
    // marks, 6 for red and big, 4 more marks and 6 one-letter nouns put lamp at 27.
    EXPECT_EQ(compiled.entry_positions[6][6], 27);
}

// The source is already in the exact form the formatter writes, so the comparison can be text
// against text. The entry spelled 12 is the reason dozen is listed as 0:2: after a colon, digits
// are read as an entry number, and "0:12" would ask for entry 12. Empty sections 1 to 5 are left
// out, but empty section 14 is listed, because without it the dictionary would end at section 11.
TEST(DictionaryBytes, CanonicalSourceRoundTrips) {
    const std::string canonical =
        "[section 0]\n"
        "    look\n"
        "    pick_up\n"
        "    12\n"
        "    odd\\:word\\#\\=\\,\n"
        "    \\[bracket\n"
        "    x\\x01y\n"
        "\n"
        "[section 6]\n"
        "    lamp: 0 1 252\n"
        "    box\n"
        "\n"
        "[section 11]\n"
        "    lantern = 6:lamp\n"
        "    dozen = 0:2\n"
        "    weird = 0:odd\\:word\\#\\=\\,\n"
        "\n"
        "[section 14]\n";
    EXPECT_EQ(listing(compile(canonical)), canonical);
}

// An author's spelling cannot survive the trip, since comments and section names are not in the
// bytes. The test therefore compiles the listing again and compares bytes and adjective lists
// instead of text.
TEST(DictionaryBytes, AuthorsFormPacksLikeItsListing) {
    // Names, bare words and gaps; the listing spells it all out by number.
    const std::string source =
        "# comment\n"
        "[section 1 verbs]   # trailing comment\n"
        "take\n"
        "[section 4 adjectives]\n"
        "brass\n"
        "shiny\n"
        "[section 6 nouns]\n"
        "lamp: brass, adjectives:shiny 4:0\n"
        "[section 11 synonyms]\n"
        "get = take\n"
        "lantern = nouns:0\n";
    CompiledDictionary first = compile(source);
    std::string listed = listing(first);
    CompiledDictionary second = compile(listed);
    EXPECT_EQ(second.bytes, first.bytes);
    EXPECT_EQ(second.adjective_lists, first.adjective_lists);
    EXPECT_NE(listed.find("get = 1:take"), std::string::npos) << listed;
    // The three spellings on the lamp line resolve to entries 0, 1 and 0 of section 4. The
    // repeated adjective is kept, in its place.
    EXPECT_NE(listed.find("lamp: 0 1 0"), std::string::npos) << listed;
}

TEST(DictionaryBytes, ObjectsShareAWordWithDifferentAdjectives) {
    // Two keys: both entries are kept, and their adjective lists tell them apart.
    CompiledDictionary compiled = compile(
        "[section 5 adjectives]\n"
        "  iron\n"
        "  brass\n"
        "[section 6 nouns]\n"
        "  key: iron\n"
        "  key: brass\n"
        "[section 11]\n"
        "  latch = nouns:1\n");
    // The parentheses matter: they make five copies of 0x82, where braces would make a vector of
    // the two bytes 5 and 0x82.
    Bytes expected(5, 0x82);  // sections 0 to 4, empty
    append_word(expected, "iron");
    append_word(expected, "brass");
    expected.push_back(0x82);
    append_word(expected, "key");
    append_word(expected, "key");
    // The first of these marks closes section 6 and the other four pass over the empty sections 7
    // to 10, so latch lands in section 11.
    expected.insert(expected.end(), {0x82, 0x82, 0x82, 0x82, 0x82});
    append_word(expected, "latch");
    expected.push_back(0x81);
    expected.insert(expected.end(), {0x00, 0x26});  // section 6 | entry 1 << 5
    EXPECT_EQ(compiled.bytes, expected);
    // Each key has its own list, in entry order: iron is entry 0 of section 5 and gives 3, brass
    // is entry 1 and gives 4.
    EXPECT_EQ(compiled.adjective_lists, (Bytes{3, 0, 4, 0}));
}

// "6:key" would find both keys, whichever of them the synonym names, so the
// listing names the entry by number; before, the first key was listed by word.
TEST(DictionaryBytes, SynonymsOfASharedWordAreListedByNumber) {
    for (const char* entry : {"0", "1"}) {
        SCOPED_TRACE(std::string("latch = nouns:") + entry);
        // The second key carries an adjective because two entries with the same word and the same
        // adjectives are refused by the parser.
        CompiledDictionary compiled = compile(std::string("[section 6 nouns]\n  key\n  key: 0\n[section 11]\n"
                                                          "  latch = nouns:") + entry + "\n");
        std::string listed = listing(compiled);
        EXPECT_NE(listed.find(std::string("latch = 6:") + entry + "\n"), std::string::npos) << listed;
        // Compiling the listing again shows that the number still leads to the same key, not
        // merely that a number was printed.
        EXPECT_EQ(compile(listed).bytes, compiled.bytes) << listed;
    }
}

TEST(DictionarySource, ErrorsNameTheLine) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    // Each message is a fragment to be found in the full text, so wording around it may change
    // freely. Lines count from 1 and include blank ones, as the look and LOOK case shows, which
    // also shows that words are compared without regard to case. In the iron case "5:0 iron" names
    // the same adjective twice and still clashes with plain "iron", so repeats do not make two
    // lists different.
    const Case cases[] = {
        {"look\n", 1, "before the first"},
        {"[section 0\n", 1, "closed by \"]\""},
        {"[group 0]\n", 1, "[section NUMBER"},
        {"[section 256]\n", 1, "0 to 255"},
        {"[section 3]\n[section 1]\n", 2, "increasing order"},
        {"[section 3]\n[section 3]\n", 2, "already declared on line 1"},
        {"[section 0 a]\n[section 1 a]\n", 2, "already used by section 0"},
        {"[section 0 9lives]\n", 1, "not letters"},
        {"[section 0]\nlook\n\nLOOK\n", 4, "already an entry of section 0 (line 2)"},
        {"[section 0]\npick up\n", 2, "join the words of a phrase with \"_\""},
        {"[section 0]\nend\\x01\n", 2, "end mark"},
        {"[section 0]\nlamp: red\n", 2, "belong to entries of section 6"},
        {"[section 0]\nget = take\n", 2, "belong to entries of section 11"},
        {"[section 11]\nget\n", 2, "needs a target"},
        {"[section 0]\ntake\n[section 11]\nget = take grab\n", 4, "names one entry"},
        {"[section 11]\nget = take\n", 2, "no entry \"take\" in any section"},
        {"[section 0]\nlight\n[section 3]\nlight\n[section 11]\nlamp = light\n", 6, "sections 0 and 3"},
        {"[section 0]\ntake\n[section 11]\nget = 0:9\n", 4, "has no entry 9"},
        {"[section 0]\ntake\n[section 11]\nget = verbs:take\n", 4, "no section is named \"verbs\""},
        {"[section 0]\ntake\n[section 11]\nget = 2:take\n", 4, "no entry \"take\" in section 2"},
        {"[section 11]\nget = 12:x\n", 2, "no section 12"},
        {"[section 11]\nx = 11:0\n", 2, "another synonym"},
        {"[section 0]\ntake\n[section 11]\nget = 0\n", 4, "needs its section"},
        {"[section 6]\nlamp: 253\n", 2, "up to 252"},
        {"[section 6]\nlamp: 6:\n", 2, "SECTION:WORD"},
        {"[section 0]\nx\\q\n", 2, "unknown escape"},
        {"[section 5]\niron\n[section 6]\nkey: iron\nbox\nkey: 5:0 iron\n", 6, "6 (line 4) with the same adjectives"},
        {"[section 6]\nkey\nKEY\n", 3, "6 (line 2) with the same adjectives"},
        {"[section 6]\nkey: 1\nkey: 2\n[section 11]\nlatch = key\n", 5, "write 6:0 or 6:1"},
        {"[section 6]\nkey: 1\nkey: 2\n[section 11]\nlatch = 6:key\n", 5, "is entries 0 and 1 of section 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        DictionarySource dictionary;
        SourceError error;
        // An input that is wrongly accepted ends the whole test here, because the line and message
        // would mean nothing. The checks below let the remaining cases run.
        ASSERT_FALSE(dictionary_parse(c.source, dictionary, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

// The highest target is section 31, entry 2047, so both sources go one past a limit. Section 32 is
// declared after the synonym that uses it, so the target has to be looked up once the later
// sections are known.
TEST(DictionarySource, SynonymTargetsBeyondTheWordAreRefused) {
    // A synonym word has 5 bits of section and 11 of entry.
    std::string far_section = "[section 11]\ny = 32:x\n[section 32]\nx\n";
    std::string far_entry = "[section 0]\n";
    // The loop includes 2048 so that the entry really exists; otherwise the error would be about a
    // missing entry and not about the size of the word.
    for (int e = 0; e <= 2048; ++e) far_entry += "w" + std::to_string(e) + "\n";
    far_entry += "[section 11]\ny = 0:2048\n";
    for (const std::string& source : {far_section, far_entry}) {
        DictionarySource dictionary;
        SourceError error;
        EXPECT_FALSE(dictionary_parse(source, dictionary, error));
        EXPECT_NE(error.message.find("a synonym word holds"), std::string::npos) << error.message;
    }
}

TEST(DictionaryBytes, OversizeDictionaryIsRefused) {
    std::string source = "[section 0]\n";
    // The words alone take 60 + 630 + 7200 + 63000 = 70890 bytes, past the 65536 limit. Parsing
    // still succeeds, since the size is checked by the compile step.
    for (int e = 0; e < 8000; ++e) source += "entry" + std::to_string(e) + "\n";
    DictionarySource dictionary = parse(source);
    CompiledDictionary compiled;
    std::string message;
    EXPECT_FALSE(dictionary_compile(dictionary, compiled, message));
    EXPECT_NE(message.find("65536"), std::string::npos) << message;
}

TEST(DictionaryRead, DamagedBytesAreShownWithNotes) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* note;
        size_t sections;
    };
    Bytes short_table;
    // Eleven marks pass over sections 0 to 10. Two synonyms then need four table bytes, but one
    // follows the end mark.
    for (int s = 0; s < 11; ++s) short_table.push_back(0x82);
    short_table.insert(short_table.end(), {'a' | 0x80, 'b' | 0x80, 0x81, 0x00});
    const Case cases[] = {
        {"no end mark", {'a', 'b' | 0x80, 0x82, 'c' | 0x80}, "no end mark", 2},
        {"an entry cut off by a section end", {'a', 'b', 0x82, 'c' | 0x80, 0x81}, "no last character", 2},
        {"a synonym table shorter than section 11", short_table, "short", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictionarySource read;
        std::vector<std::string> notes;
        dictionary_read(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), read, notes);
        // Has to be an ASSERT, since notes[0] is read next. Exactly one note is expected: damage
        // is reported once and the sections read so far are kept.
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find(c.note), std::string::npos) << notes[0];
        EXPECT_EQ(read.sections.size(), c.sections);
    }
}

TEST(DictionaryRead, AdjectiveListsStayInsideMemory) {
    CompiledDictionary compiled = compile("[section 6]\nlamp: 1\nbox: 2\n");
    DictionarySource read;
    std::vector<std::string> notes;
    dictionary_read(compiled.bytes.data(), static_cast<uint32_t>(compiled.bytes.size()), read, notes);
    // The 4 and the zero are lamp's whole list. The 5 starts the list of box, and the memory ends
    // before its zero.
    Bytes memory{4, 0, 5};  // the second list has no terminator
    dictionary_read_adjectives(memory.data(), static_cast<uint32_t>(memory.size()), 0, read, notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("past the end"), std::string::npos);
    // The list that was complete is kept despite the damage after it, and its code is turned back
    // from 4 to 1.
    EXPECT_EQ(read.sections[6].entries[0].adjective_codes, (Bytes{1}));
}

}  // namespace
