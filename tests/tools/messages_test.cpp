// What ombtool says when something is wrong: the program, the file, the line
// where there is one and the reason, every fault of a source in one run, and
// the value and the option when an option's value is bad.
#include <string>
#include <vector>

#include "tests/tools/ombtool_fixture.h"

namespace {

// Feeds ombtool inputs that are wrong on purpose and checks its captured stderr by the number of
// lines and by how they begin. Each test first fills its scratch folder and then starts the
// program there, so the command lines name files relatively and the cases of a table share one set
// of them. Cutting stderr into lines before comparing makes a missing or an extra message fail as
// surely as a wrong one. The final newline adds no empty line to the list.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(Ombtool, ErrorsNameTheProgramTheFileTheLineAndTheReason) {
    fs::copy_file(SAMPLE_SOURCES.parent_path() / "oneroom" / "attic-hints.txt", dir / "outline.txt");
    write("empty.txt", "");
    write("notes.png", "hello\n");
    write("s.txt", "a: x\n");
    write("code.bin", std::string("\x60\xFE", 2));
    // The doubled backslash puts the four characters \xFF in the file, an escape for the tool to
    // refuse, not the byte 0xFF.
    write("two.txt", "a: first\nno colon\nb: \\xFF\n");
    write("two.dict", "[section 0]\ngo go\n[section 1 x y]\nlamp\n[section 2]\n: lamp\n");
    write("faults.txt", "Heading \\q\n    - under the bad heading\nOther\n\t- a tab\nThird\n  - a\n    - too deep\n");
    write("list.txt", "picture hall\n  sequence\n  frame hall.png\n");
    // A valid 1x1 palette PNG comes from the pictures a test game ships.
    fs::copy_file(SAMPLE_SOURCES.parent_path() / ".." / "tests" / "web" / "game" / "hall.png", dir / "hall.png");
    write("frames.txt", "picture hall hall.png\n  frame hall.png\n  sequence\n    step 0 0 7\n");
    write("long.txt", "picture toolong hall.png\n");
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> lines;  // the whole of stderr, a line each (a part of it)
    };
    // Status 2 goes with lines that also name the command, such as "ombtool hints:", and status 1
    // with the plain "ombtool:". A bad --undo-size belongs to the second group, unlike a bad
    // --version.
    const Case cases[] = {
        {"hints nosuch.txt -o h.hnt", 1, {"ombtool: nosuch.txt: cannot open: No such file or directory"}},
        {"hints empty.txt -o h.hnt", 1, {"ombtool: empty.txt: the outline holds no headings or hints"}},
        {"hints outline.txt -o nodir/h.hnt", 1, {"ombtool: nodir/h.hnt: cannot create: No such file or directory"}},
        {"hints faults.txt -o h.hnt", 1,
         {"ombtool: faults.txt:1: unknown escape \\q", "ombtool: faults.txt:4: indent with spaces, not tabs",
          "ombtool: faults.txt:7: only a heading can have lines indented under it"}},
        {"hints outline.txt -o", 2, {"ombtool hints: option '-o' needs a value"}},
        {"pack-pictures --format 1 -o p.gfx notes.png", 1, {"ombtool: notes.png: not a PNG image"}},
        {"pack-pictures --format 1 -o p.gfx nosuch.png", 1, {"ombtool: nosuch.png: cannot open: No such file"}},
        {"pack-pictures --format 3 -o p.gfx hall.png", 2, {"ombtool pack-pictures: --format must be 1 or 2, not '3'"}},
        {"pack-pictures --format 2 -o p.gfx frames.txt", 1,
         {"ombtool: frames.txt:4: hall: sequence 1 names frame 7 of 1"}},
        {"pack-pictures --format 2 -o p.gfx long.txt", 1, {"ombtool: long.txt:1: picture name 'toolong' must be"}},
        {"pack-pictures --format 2 -o p.gfx list.txt", 1,
         {"ombtool: list.txt:1: usage: picture NAME FILE.png", "ombtool: list.txt:2: 'sequence' before the first",
          "ombtool: list.txt:3: 'frame' before the first"}},
        {"pack code.bin --strings two.txt --version 4 -o g.omb", 1,
         {"ombtool: two.txt:2: expected \"NAME: text\"", "ombtool: two.txt:3: \\xFF cannot be stored"}},
        {"pack code.bin --strings s.txt --dictionary two.dict --version 4 -o g.omb", 1,
         {"ombtool: two.dict:2: an entry is a single word", "ombtool: two.dict:3: a header is",
          "ombtool: two.dict:6: an entry needs a word"}},
        {"export-pictures nosuch.gfx out", 1, {"ombtool: nosuch.gfx: cannot open: No such file or directory"}},
        {"export-pictures s.txt out", 1, {"ombtool: s.txt: not a picture file"}},
        {"export-pictures p.gfx out --gamma bright", 2,
         {"ombtool export-pictures: --gamma must be a number from 0.01 to 100, not 'bright'"}},
        {"export-pictures p.gfx out --variant 1.5", 2,
         {"ombtool export-pictures: --variant must be 0, 1, 2 or 3, not '1.5'"}},
        {"pack code.bin --strings s.txt --version four -o g.omb", 2,
         {"ombtool pack: --version must be 0 to 4, not 'four'"}},
        {"pack code.bin --strings s.txt --version 4 --undo-size lots -o g.omb", 1,
         {"ombtool: --undo-size: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ToolRun r = run(c.args);
        EXPECT_EQ(r.status, c.status);
        std::vector<std::string> got = lines_of(r.err);
        // The counts must agree before the loop below indexes both lists. A mismatch ends the
        // whole test, so later cases do not run, while a wrong line only records a failure and the
        // test goes on.
        ASSERT_EQ(got.size(), c.lines.size()) << r.err;
        // A result of 0 means that the line starts with the expected text. What follows is free:
        // "cannot open: No such file" also accepts a line that goes on with " or directory".
        for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].find(c.lines[i]), 0u) << got[i];
    }
}

TEST_F(Ombtool, ASourceReportsItsErrorsUpToALimit) {
    std::string many;
    for (int i = 0; i < 30; ++i) many += "bad line\n";
    write("many.txt", many);
    write("code.bin", std::string("\x60\xFE", 2));
    ToolRun r = run("pack code.bin --strings many.txt --version 4 -o g.omb");
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> got = lines_of(r.err);
    ASSERT_EQ(got.size(), 21u) << r.err;
    EXPECT_EQ(got[19].find("ombtool: many.txt:20: expected"), 0u) << got[19];
    EXPECT_EQ(got[20], "ombtool: many.txt: stopped after 20 errors");
}

}  // namespace
