// The ombtool program as authors run it: exit statuses, one-line errors, the
// sample game built by ombrice_game(), and packing options end to end.
#include <string>
#include <vector>

#include "tests/tools/ombtool_fixture.h"
#include "tools/dictionary_binary.h"
#include "tools/strings_source.h"
#include "tools/symbol_map.h"
#include "vm/byte_order.h"

namespace {

// Starts ombtool as a separate process and judges it by exit status, printed text and the files it
// leaves. The sample tests read the game and symbol file made by the build, while the pack and
// symbols tests first write small sources of their own. Where a listing should be valid source
// again, it goes through the same parser as the original and the parsed results are compared, so
// its layout is free to differ. The helpers record a failed parse with EXPECT, because ASSERT
// cannot be used in a function that returns a value, and then return whatever they have.
SymbolMap sample_symbols() {
    SymbolMap symbols;
    SourceError error;
    EXPECT_TRUE(symbol_map_parse(read_text(SAMPLE_BUILT / "tools_sample_game.sym"), symbols, error)) << error.message;
    return symbols;
}

CompiledDictionary compile_dictionary(const std::string& source) {
    DictionarySource dictionary;
    SourceError error;
    EXPECT_TRUE(dictionary_parse(source, dictionary, error)) << "line " << error.line << ": " << error.message;
    CompiledDictionary compiled;
    std::string message;
    EXPECT_TRUE(dictionary_compile(dictionary, compiled, message)) << message;
    return compiled;
}

// Keeps the texts in source order and drops the names, so two sources compare equal even when
// their strings are named differently.
std::vector<std::string> string_texts(const std::string& source) {
    std::vector<StringEntry> strings;
    SourceError error;
    EXPECT_TRUE(strings_parse(source, strings, error)) << "line " << error.line << ": " << error.message;
    std::vector<std::string> texts;
    for (const StringEntry& s : strings) texts.emplace_back(s.text.begin(), s.text.end());
    return texts;
}

TEST_F(Ombtool, SampleGameSummary) {
    // The checkpoint and the undo size are looked up in the symbol file, so they follow the sample
    // when it is rebuilt. The string and synonym counts below are fixed numbers and have to change
    // along with the sample's sources.
    SymbolMap symbols = sample_symbols();
    ToolRun r = run("info " + quote(SAMPLE_BUILT / "sample.omb"));
    ASSERT_EQ(r.status, 0) << r.err;
    // The text needs 25 bytes: 16 for "checkpoint at 0x", 8 hex digits and the closing zero.
    char expected[64];
    std::snprintf(expected, sizeof expected, "checkpoint at 0x%08X", symbols.values.at("turn"));
    EXPECT_NE(r.out.find("game file, version 3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("undo:         " + std::to_string(symbols.values.at("state_end")) + " bytes"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("strings:      4, all in bank 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("section 11: 3 entries (synonyms)"), std::string::npos) << r.out;
}

TEST_F(Ombtool, SampleGameStringsListBack) {
    ToolRun r = run("info --strings " + quote(SAMPLE_BUILT / "sample.omb"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(string_texts(r.out), string_texts(read_text(SAMPLE_SOURCES / "sample.txt")));
}

TEST_F(Ombtool, SampleGameDictionaryListsBack) {
    ToolRun r = run("info --dictionary --symbols " + quote(SAMPLE_BUILT / "tools_sample_game.sym") + " " +
                quote(SAMPLE_BUILT / "sample.omb"));
    ASSERT_EQ(r.status, 0) << r.err;
    CompiledDictionary listed = compile_dictionary(r.out);
    CompiledDictionary source = compile_dictionary(read_text(SAMPLE_SOURCES / "sample.dict"));
    // The compiler returns the adjective lists apart from the dictionary bytes, so both have to
    // match before the listing counts as complete.
    EXPECT_EQ(listed.bytes, source.bytes);
    EXPECT_EQ(listed.adjective_lists, source.adjective_lists);
}

TEST_F(Ombtool, PackWritesTheHeader) {
    fs::path code = write("code.bin", std::string("\x4E\x71\x4E\x71\x60\xFE", 6));
    fs::path strings = write("s.txt", "a: first\nb: second\n");
    fs::path dict = write("d.dict", "[section 0]\ngo\n");
    // Laid out like the output of nm: address, type letter, name. The last line is an undefined
    // symbol without an address, which pack has to accept silently, since stderr must stay empty.
    fs::path symbols = write("code.sym", "00000002 t turn\n00000004 a STATE\n         U _start\n");
    fs::path out = dir / "game.omb";
    // One option takes its value after an equals sign and the next as a separate argument, so both
    // spellings are run. STATE and turn are looked up in the symbol file and give the 4 and the 2
    // checked at offsets 34 and 38.
    ToolRun r = run("pack " + quote(code) + " --strings " + quote(strings) + " --dictionary " + quote(dict) +
                " --version 4 --undo-size=STATE --checkpoint turn --symbols " + quote(symbols) + " -o " + quote(out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    Bytes file = read_bytes(out);
    // The header reads below go up to byte 41, so a shorter file has to end the test here.
    ASSERT_GE(file.size(), 42u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "OmGa");
    EXPECT_EQ(read_be32(&file[8]), 42u);
    EXPECT_EQ(file[13], 4);
    EXPECT_EQ(read_be32(&file[14]), 6u);
    uint32_t bank1 = read_be32(&file[18]);
    uint32_t bank2 = read_be32(&file[22]);
    EXPECT_EQ(read_be32(&file[26]), 3u);  // 'g', 'o' | 0x80, 0x81, and no synonyms
    // Two strings make the table 256 + 2 * 2 = 260 bytes long. The stored offset counts from the
    // start of the text, not of the file; otherwise the 48 bytes of header and code would have to
    // be added.
    EXPECT_EQ(read_be32(&file[30]), bank1 + bank2 - 260) << "the table, 256 + 2 per string, ends the text";
    EXPECT_EQ(read_be32(&file[34]), 4u);
    EXPECT_EQ(read_be32(&file[38]), 2u);
    // Nothing lies between the parts. Header, code, the two text banks and the dictionary follow
    // one another, which is why the code is looked for at 42 and the dictionary in the last 3
    // bytes.
    EXPECT_EQ(file.size(), 42u + 6 + bank1 + bank2 + 3);
    EXPECT_EQ(Bytes(file.begin() + 42, file.begin() + 48), read_bytes(code));
    EXPECT_EQ(Bytes(file.end() - 3, file.end()), (Bytes{'g', 'o' | 0x80, 0x81}));
}

TEST_F(Ombtool, PackRefusesBadInput) {
    write("code.bin", std::string("\x4E\x71\x60\xFE", 4));
    write("empty.bin", "");
    write("good.txt", "a: text\n");
    write("bad.txt", "a: text\nno colon\n");
    write("good.dict", "[section 6]\nlamp: 1\n");
    write("bad.dict", "[section 0]\ntake\n[section 11]\nget = grab\n");
    // Puts dict_adjective_lists at address 0, on the first bytes of code.bin, for the last case
    // below, where pack has to object to the adjective lists.
    write("code.sym", "00000002 t turn\n00000000 t dict_adjective_lists\n");
    struct Case {
        std::string args;
        std::string message;
    };
    // code.bin is 4 bytes long, so checkpoint 1 is refused as odd, and 4 is refused although it is
    // even, because it is the first address past the end.
    const Case cases[] = {
        {"missing.bin --strings good.txt", "missing.bin: cannot open"},
        {"empty.bin --strings good.txt", "empty.bin: the code file is empty"},
        {"code.bin --strings bad.txt", "bad.txt:2: expected"},
        {"code.bin --strings good.txt --dictionary bad.dict", "bad.dict:4: no entry \"grab\""},
        {"code.bin --strings good.txt --undo-size 70000", "more than the game's 65536 bytes"},
        {"code.bin --strings good.txt --checkpoint 1", "not an even address"},
        {"code.bin --strings good.txt --checkpoint 4", "not an even address inside the 4 bytes"},
        {"code.bin --strings good.txt --checkpoint turn", "no --symbols file"},
        {"code.bin --strings good.txt --checkpoint loop --symbols code.sym", "no symbol \"loop\""},
        {"code.bin --strings good.txt --dictionary good.dict --symbols code.sym", "adjective lists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = run("pack " + c.args + " --version 2 -o out.omb");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        expect_one_line(r.err);
        // out.omb is not removed between cases, so one written by mistake fails this check for the
        // later cases too.
        EXPECT_FALSE(fs::exists(dir / "out.omb"));
    }
}

TEST_F(Ombtool, PackWarnsOfWhatVersion0Ignores) {
    write("code.bin", std::string("\x60\xFE", 2));
    write("s.txt", "a: x\n");
    write("d.dict", "[section 0]\nlook\npick_up\n[section 11]\nl = look\n");
    ToolRun r = run("pack code.bin --strings s.txt --dictionary d.dict --version 0 -o game.omb");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("d.dict:3: warning"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("d.dict:4: warning"), std::string::npos) << r.err;
}

TEST_F(Ombtool, CommandLines) {
    struct Case {
        std::string args;
        int status;
        bool on_stdout;
        std::string text;
    };
    // None of the files named here exists in the scratch folder. Status 2 with a text about the
    // options therefore shows that the command line is judged before a missing file is reported.
    const Case cases[] = {
        {"", 2, false, "usage: ombtool COMMAND"},
        {"--help", 0, true, "symbols"},
        {"frobnicate", 2, false, "unknown command"},
        {"pack --help", 0, true, "usage: ombtool pack"},
        {"symbols --help", 0, true, "usage: ombtool symbols"},
        {"info -h", 0, true, "usage: ombtool info"},
        {"pack", 2, false, "no code file"},
        {"pack c.bin --strings s.txt -o g.omb", 2, false, "no game version"},
        {"pack c.bin --strings s.txt --version 5 -o g.omb", 2, false, "0 to 4"},
        {"pack c.bin --bogus", 2, false, "unknown option '--bogus'"},
        {"pack c.bin --strings", 2, false, "needs a value"},
        {"symbols -o x.inc", 2, false, "give --services, --strings or --dictionary"},
        {"symbols s.txt -o x.inc", 2, false, "unexpected argument"},
        {"info", 2, false, "no file given"},
        {"info --bogus x", 2, false, "unknown option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE((c.on_stdout ? r.out : r.err).find(c.text), std::string::npos) << r.out << r.err;
        // A run without arguments is let off the one-line rule, since it is expected to answer
        // with the usage text.
        if (c.status == 2 && c.args != "") expect_one_line(r.err);
    }
}

TEST_F(Ombtool, InfoRefusesWhatItCannotRead) {
    Bytes header(42, 0);
    std::copy_n("OmGa", 4, header.begin());
    write_be32(&header[8], 42);
    write_be32(&header[14], 100);  // code that is not there
    // The copy is taken after the code size was set, so this header has both faults. The message
    // expected for it shows that the header size is checked before the length of the file.
    Bytes wrong_size = header;
    write_be32(&wrong_size[8], 40);
    write("truncated.omb", std::string(header.begin(), header.end()));
    write("header40.omb", std::string(wrong_size.begin(), wrong_size.end()));
    write("notes.txt", "hello\n");
    struct Case {
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"truncated.omb", "truncated.omb: truncated"},
        {"header40.omb", "header size is 40, not 42"},
        {"notes.txt", "not a game, picture or hint file"},
        {"missing.omb", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ToolRun r = run("info " + quote(dir / c.file));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        expect_one_line(r.err);
    }
}

TEST_F(Ombtool, InfoHandsPictureAndHintFilesOn) {
    for (const char* magic : {"OmPi", "OmP2", "OmHt"}) {
        SCOPED_TRACE(magic);
        // Zeros after the magic need not make a valid file, so the exit status is left open. It is
        // enough that the magic is recognised and that something is said on either stream.
        write("file", std::string(magic) + std::string(60, '\0'));
        ToolRun r = run("info " + quote(dir / "file"));
        EXPECT_EQ(r.err.find("not a game, picture or hint file"), std::string::npos) << r.err;
        EXPECT_NE(r.out + r.err, "");
    }
}

TEST_F(Ombtool, SymbolsNameStringsAndEntries) {
    write("s.txt", "hello: Hi.\nbye: Bye.\n");
    write("d.dict", "[section 0 verbs]\ngo\npick_up\n[section 6]\nlamp: 1\n[section 11]\nwalk = go\n");
    ToolRun r = run("symbols --strings " + quote(dir / "s.txt") + " --dictionary " + quote(dir / "d.dict") + " -o " +
                quote(dir / "game.inc"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string include = read_text(dir / "game.inc");
    // A section's name in capitals becomes the prefix, and a section without a name gets S and its
    // number. pick_up is entry 1 of its section, but its _POS is 2, because the two letters of go
    // come before it.
    for (const char* line : {".equ    STR_bye, 1", ".equ    STRING_COUNT, 2", ".equ    SECTION_VERBS, 0",
                             ".equ    VERBS_PICK_UP, 1", ".equ    VERBS_PICK_UP_POS, 2", ".equ    S6_LAMP, 0",
                             ".equ    S11_WALK, 0", ".equ    DICT_SYNONYMS, 29", "dict_adjective_lists:",
                             ".byte   4, 0"})
        EXPECT_NE(include.find(line), std::string::npos) << line << "\n" << include;
}

TEST_F(Ombtool, SymbolsNameSharedNounsByTheirFirstAdjective) {
    // key occurs four times, so its entries are told apart by an ending. For "5:1 iron" only the
    // first adjective counts, which gives NOUNS_KEY_1 and nothing from iron. box occurs once and
    // keeps its plain name in spite of its adjective.
    write("d.dict", "[section 5 adj]\niron\nbrass\n[section 6 nouns]\nkey\nkey: iron\nkey: 5:1 iron\nkey: 7\nbox: iron\n");
    ToolRun r = run("symbols --dictionary " + quote(dir / "d.dict") + " -o " + quote(dir / "game.inc"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string include = read_text(dir / "game.inc");
    for (const char* line : {".equ    NOUNS_KEY, 0", ".equ    NOUNS_KEY_IRON, 1", ".equ    NOUNS_KEY_1, 2",
                             ".equ    NOUNS_KEY_7, 3", ".equ    NOUNS_BOX, 4"})
        EXPECT_NE(include.find(line), std::string::npos) << line << "\n" << include;
}

TEST_F(Ombtool, SymbolsRefuseNamesThatCollide) {
    // An entry also gets a position symbol ending in _POS, so lamp already makes NOUNS_LAMP_POS,
    // and the entry lamp_pos makes the same name again. The later of the two lines is the one
    // reported.
    write("d.dict", "[section 0 nouns]\nlamp\nlamp_pos\n");
    ToolRun r = run("symbols --dictionary " + quote(dir / "d.dict") + " -o " + quote(dir / "game.inc"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("d.dict:3: symbol NOUNS_LAMP_POS is also made from"), std::string::npos) << r.err;
    expect_one_line(r.err);
}

// The service numbers come from the core's table; a dictionary name that
// gives one of them is refused rather than assembled as two values.
TEST_F(Ombtool, SymbolsWithServicesNameEveryServiceAndRefuseTheirNames) {
    ToolRun r = run("symbols --services -o " + quote(dir / "services.i"));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string include = read_text(dir / "services.i");
    // The macro adds the number to 0xA000, so MATCH_WORDS, 255, assembles to the word 0xA0FF.
    for (const char* line : {".macro  service number", ".word   0xA000+\\number", ".equ    READ_CHAR, 0",
                             ".equ    PRINT_TEXT, 248", ".equ    MATCH_WORDS, 255"})
        EXPECT_NE(include.find(line), std::string::npos) << line << "\n" << include;
    EXPECT_EQ(include.find(", 239"), std::string::npos) << "a number that does nothing has no name";

    // Section print and entry text join to PRINT_TEXT, the name that service 248 has in the
    // include file above.
    write("d.dict", "[section 0 print]\ntext\n");
    r = run("symbols --services --dictionary " + quote(dir / "d.dict") + " -o " + quote(dir / "game.inc"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("d.dict:2: symbol PRINT_TEXT is one that ombtool defines itself"), std::string::npos) << r.err;
}

}  // namespace
