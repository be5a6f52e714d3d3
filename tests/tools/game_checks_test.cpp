// The checks of `ombtool pack` and `ombtool info` on marker strings, hint
// codes and the image's size: the mistakes that leave a game's hint command
// silent in the players.
#include <algorithm>
#include <string>

#include "tests/tools/ombtool_fixture.h"

namespace {

// move.w #310,d5; moveq #2,d0; service 223; bra.s to itself.
const std::string ASK_FOR_HINTS("\x3A\x3C\x01\x36\x70\x02\xA0\xDF\x60\xFE", 10);

class GameChecks : public Ombtool {
protected:
    // Packs `code` as a version-4 game.omb; returns the packer's run.
    ToolRun pack(const std::string& code) {
        // The file names are fixed, so each call overwrites the code and the game of the call
        // before it within a test.
        write("code.bin", code);
        write("s.txt", "a: x\n");
        return run("pack code.bin --strings s.txt --version 4 -o game.omb");
    }
};

TEST_F(GameChecks, PackWarnsOfMarkersAndCodesThatCannotWork) {
    struct Case {
        const char* what;
        std::string code;
        std::vector<std::string> warnings;  // each a part of one line of stderr
    };
    // ASK_FOR_HINTS is 10 bytes long, so a marker placed right after it is at 0x000A. In the first
    // case the image is 17 bytes, odd, and the search stops just short of that offset; one more
    // zero byte, as in the last case, makes the size even and brings the marker into reach. In the
    // second, "bank" and its two zeros take 6 bytes, which puts "cstart" at 0x0010. The lengths
    // are given explicitly because a plain literal would lose its zero bytes.
    const Case cases[] = {
        {"the guide's snippet: the marker last, the image odd",
         ASK_FOR_HINTS + std::string("cstart\0", 7),
         {"code.bin: warning: marker \"cstart\" at 0x000A is not seen: identification searches offsets below 0x000A",
          "an odd size", "hint code 310 is that of \"cstart\" games, but no marker is found"}},
        {"an earlier marker names the game",
         ASK_FOR_HINTS + std::string("bank\0\0cstart\0\0", 14),
         {"marker \"cstart\" at 0x0010 is not seen: the marker \"bank\" at 0x000A comes first",
          "hint code 310 is that of \"cstart\" games, but the game is identified by \"bank\""}},
        {"the finished example: padded with .even", ASK_FOR_HINTS + std::string("cstart\0\0", 8), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolRun r = pack(c.code);
        // These findings are warnings only: the game is still packed and the tool reports success.
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& warning : c.warnings) EXPECT_NE(r.err.find(warning), std::string::npos) << r.err;
        if (c.warnings.empty()) {
            EXPECT_EQ(r.err, "");
        }
        size_t lines = std::count(r.err.begin(), r.err.end(), '\n');
        // Each warning takes one line, so the count also catches a warning that no case expects.
        EXPECT_EQ(lines, c.warnings.size()) << r.err;
    }
}

TEST_F(GameChecks, InfoShowsTheVariantAndWhetherHintsAreOffered) {
    ASSERT_EQ(pack(ASK_FOR_HINTS + std::string("cstart\0\0", 8)).status, 0);
    // Must run before game.hnt is made below, since the same game is examined first without a hint
    // file and then with one.
    ToolRun without = run("info game.omb");
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_NE(without.out.find("variant:      1 (marker \"cstart\" at 0x000A)"), std::string::npos) << without.out;
    EXPECT_NE(without.out.find("hints:        not offered (code 310, but no game.hnt beside the game)"),
              std::string::npos) << without.out;
    EXPECT_NE(without.err.find("game.omb: warning: the game asks for hints but there is no hint file"),
              std::string::npos) << without.err;

    write("outline.txt", "Help\n    - A hint.\n");
    // The output name matters: the hint file is looked for beside the game under the game's own
    // name, so game.omb goes with game.hnt.
    ASSERT_EQ(run("hints outline.txt -o game.hnt").status, 0);
    ToolRun with = run("info game.omb");
    EXPECT_NE(with.out.find("hints:        offered (code 310, from game.hnt)"), std::string::npos) << with.out;
    EXPECT_EQ(with.err, "");

    // Replaces the game with a nop and a branch to itself, which has neither a marker nor service
    // 223. The hint file is still there, so this shows that the file alone does not make hints
    // offered.
    ASSERT_EQ(pack(std::string("\x4E\x71\x60\xFE", 4)).status, 0);
    ToolRun plain = run("info game.omb");
    EXPECT_NE(plain.out.find("variant:      none found"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("hints:        not offered (the code has no service 223)"), std::string::npos)
        << plain.out;
}

}  // namespace
