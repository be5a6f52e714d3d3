// The disassembler reads each word as this machine runs it: its services by
// name, its line-F calls, the words it does not run, and MOVEM as it stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/ombtool_fixture.h"
#include "debug/disasm.h"
#include "tools/symbol_map.h"

namespace {

// One instruction and what the disassembler must say of it. The version matters because the same
// word can differ between versions: 0xA0E1 is "read character" in version 2 and "line input" in
// version 4.
struct DisasmCase {
    const char* what;
    std::vector<uint8_t> code;  // at address 0x100
    uint8_t version;
    std::string text;
    std::string comment;  // a part of the comment, or "" for none
    // Bytes used up, extension words included. A word that is shown as data counts as 2, so a
    // listing can go on at the next word.
    uint32_t size;
};

TEST(Disasm, ReadsWordsAsThisMachineRunsThem) {
    // Branch and pc-relative targets count from the address after the first word, 0x102. So 0x60FE
    // (-2) goes back to 0x100, and a displacement of 0x10 gives 0x112. A line-F number is the low
    // bits without bit 11: 0xF123 and 0xF923 both give 0x123 = 291. For MOVEM, the mask 0x0001
    // stores register 15, which is a7, while 0x1003 loads registers 0, 1 and 12, which are d0, d1
    // and a4.
    const DisasmCase cases[] = {
        {"return", {0x4E, 0x75}, 4, "rts", "", 2},
        {"the end of the game", {0x60, 0xFE}, 4, "bra.s   0x0100", "the game ends", 2},
        {"an unsupported multiply", {0xC2, 0xC0}, 4, "dc.w    0xC2C0", "unsupported (MULU)", 2},
        {"a trap", {0x4E, 0x40}, 4, "dc.w    0x4E40", "unsupported (TRAP", 2},
        {"a service by name", {0xA0, 0xF8}, 4, "service 248", "service 248: print text", 2},
        {"a low service reads a character", {0xA0, 0xE1}, 2, "service 225", "read character", 2},
        {"the same number from version 4", {0xA0, 0xE1}, 4, "service 225", "line input", 2},
        {"line F in version 0 prints", {0xF1, 0x23}, 0, "line-f", "prints the character in D1.b", 2},
        {"line F calls", {0xF1, 0x23}, 2, "line-f  291", "calls through table entry 291", 2},
        {"line F with bit 11 jumps", {0xF9, 0x23}, 2, "line-f  291", "jumps through table entry 291", 2},
        {"movem stores register 15 - n for bit n", {0x48, 0xD0, 0x00, 0x01}, 4, "movem.l a7,(a0)",
         "mask bit n stores register 15 - n", 4},
        {"movem loads register n", {0x4C, 0xDF, 0x10, 0x03}, 4, "movem.l (a7)+,d0/d1/a4", "", 4},
        {"a compact BSR", {0xA4, 0x10}, 4, "bsr.s   0x0112", "compact form", 2},
        {"an immediate word", {0x3A, 0x3C, 0x01, 0x36}, 4, "move.w  #0x136,d5", "", 4},
        {"pc-relative", {0x41, 0xFA, 0xFF, 0xFE}, 4, "lea     0x0100(pc),a0", "", 4},
        {"a shift without X", {0xE3, 0x48}, 4, "lsl.w   #1,d0", "", 2},
        {"the memory shift is of a long", {0xE3, 0xD0}, 4, "lsl.l   (a0)", "the long at the address", 2},
        {"address arithmetic by H", {0xD1, 0xC8}, 4, "adda.l  a0,a0", "", 2},
        {"a word branch", {0x67, 0x00, 0x00, 0x10}, 4, "beq.w   0x0112", "", 4},
        {"a decrement loop", {0x51, 0xC9, 0xFF, 0xFE}, 4, "dbf     d1,0x0100", "", 4},
        {"an address mode that does not exist", {0x30, 0x3D}, 4, "move.w  <mode 7.5>,d0", "no such addressing mode", 2},
        {"extension words past the end", {0x30, 0x3C}, 4, "move.w  #0,d0", "", 2},
    };
    for (const DisasmCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The zeros in front make the index in the vector equal to the address, and the code ends
        // right after the case's bytes. That end matters: for {0x30, 0x3C} the immediate word lies
        // past it, is shown as #0 and is left out of the size.
        std::vector<uint8_t> code(0x100, 0);
        code.insert(code.end(), c.code.begin(), c.code.end());
        DisasmInstruction got = disasm_instruction(code.data(), static_cast<uint32_t>(code.size()), 0x100, c.version,
                                                   nullptr);
        EXPECT_EQ(got.text, c.text);
        if (c.comment.empty()) {
            // An empty expectation does not ask for an empty comment, only for one that does not
            // call the word unsupported.
            EXPECT_EQ(got.comment.find("unsupported"), std::string::npos) << got.comment;
        } else {
            EXPECT_NE(got.comment.find(c.comment), std::string::npos) << got.comment;
        }
        EXPECT_EQ(got.size, c.size);
        // The one case that is cut short is picked by its description, so renaming that row means
        // changing this string too.
        EXPECT_EQ(got.cut_short, std::string(c.what) == "extension words past the end");
    }
}

TEST(Disasm, NamesTargetsFromTheSymbols) {
    SymbolMap symbols;
    SourceError error;
    // Both symbols have the address 0x104, which the branch below reaches as 0x102 + 2. The name
    // expected there is the one marked t, not the one marked a.
    ASSERT_TRUE(symbol_map_parse("00000104 t turn\n00000104 a STR_room\n", symbols, error));
    std::vector<uint8_t> code(0x100, 0);
    code.insert(code.end(), {0x61, 0x02, 0x4E, 0x75, 0x4E, 0x71});
    EXPECT_EQ(disasm_instruction(code.data(), static_cast<uint32_t>(code.size()), 0x100, 4, &symbols).text,
              "bsr.s   turn");
}

TEST_F(Ombtool, DisasmListsTheCodeFromWhereItIsAsked) {
    // Four instructions of one word each: a nop at 0, a bsr.s at 2 that goes to 4 + 2 = 6, the
    // unsupported multiply at 4, and a branch to itself at 6.
    write("code.bin", std::string("\x4E\x71\x61\x02\xC2\xC0\x60\xFE", 8));
    write("s.txt", "a: x\n");
    // The symbols are listed out of address order on purpose of no sorting being needed: "call" at
    // 2 comes after "stop" at 6.
    write("code.sym", "00000006 t stop\n00000002 t call\n");
    ASSERT_EQ(run("pack code.bin --strings s.txt --version 4 -o game.omb").status, 0);
    ToolRun all = run("disasm game.omb --symbols code.sym");
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_NE(all.out.find("call:\n00000002  6102"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("bsr.s   stop"), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("dc.w    0xC2C0"), std::string::npos) << all.out;

    // --count limits instructions, not lines, so the label of "call" comes on top of the two asked
    // for.
    ToolRun part = run("disasm game.omb --symbols code.sym --from call --count 2");
    EXPECT_EQ(part.status, 0) << part.err;
    EXPECT_EQ(std::count(part.out.begin(), part.out.end(), '\n'), 3) << part.out;  // a label and two lines

    struct Case {
        std::string args;
        std::string message;
    };
    // With 8 bytes of code, 8 is the first offset that is refused. The last case gives a text file
    // as the game, and only the start of its message is fixed.
    const Case cases[] = {
        {"disasm game.omb --from 8", "ombtool disasm: --from '8' is past the end of the 8 bytes of code"},
        {"disasm game.omb --from nowhere --symbols code.sym", "ombtool disasm: --from 'nowhere': no symbol"},
        {"disasm game.omb --count 0", "ombtool disasm: --count must be a number above 0, not '0'"},
        {"disasm s.txt", "ombtool: s.txt: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = run(c.args);
        EXPECT_NE(r.status, 0);
        // Position 0 means that the message must open the error output, not merely occur in it.
        EXPECT_EQ(r.err.find(c.message), 0u) << r.err;
        expect_one_line(r.err);
    }
}

}  // namespace
