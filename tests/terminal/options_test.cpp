/*
 * Checks the command line parser that serves both the plain and the terminal player. The table
 * runs whole lines through it and compares the result, the exact error text and the option that
 * only the plain player takes. The two tests after it follow the values into the fields of the
 * parsed line, to see that shared options reach both players and debug options their own record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/platform/terminal/ombrice_options.h"

namespace {

struct OptionsCase {
    const char* name;
    std::vector<const char*> arguments;
    // Also decides the expected return value: the parser must return true exactly when this is
    // empty.
    std::string error;       // empty: the line is right
    // Such an option is no parse error. With --seed 7 and no --plain the parser still succeeds and
    // only names "--seed" here, which leaves the refusal to its caller.
    std::string plain_only;  // the option the terminal player refuses
    friend void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }
};

class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, EveryModeReadsTheLineAlike) {
    // The first entry is the program's name, as in main, so the case's own arguments start at
    // index 1.
    std::vector<const char*> argv{"ombrice"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    OmbriceCommandLine line;
    std::string error;
    const bool parsed = ombrice_parse_command_line(static_cast<int>(argv.size()), argv.data(), &line, &error);
    EXPECT_EQ(parsed, GetParam().error.empty());
    EXPECT_EQ(error, GetParam().error);
    // After an error the contents of line are not checked, so a case with an error says nothing
    // about plain_only.
    if (parsed) {
        EXPECT_EQ(line.plain_only, GetParam().plain_only);
    }
}

// Some rows depend on order. "--help" ends the reading, so the unknown "--frob" after it is not
// reported; "--transcript" as the last word has no value left to take; and "--width wide" fails
// because the word that follows is taken as its value, though it is no number.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionsTest,
    ::testing::Values(OptionsCase{"UnknownOption", {"--frob", "g.omb"}, "unknown option '--frob'", ""},
                      OptionsCase{"UnknownOptionWithPlain", {"--plain", "-x"}, "unknown option '-x'", ""},
                      OptionsCase{"TerminalOptionsInAnyMode", {"--plain", "--no-more", "--ascii", "g.omb"}, "", ""},
                      OptionsCase{"PlainOptionTheTerminalRefuses", {"--saves", "s", "--seed", "7", "g.omb"}, "", "--seed"},
                      OptionsCase{"NumberMissing", {"--width", "wide", "g.omb"}, "--width needs a number", ""},
                      OptionsCase{"ValueMissing", {"g.omb", "--transcript"}, "--transcript needs a file", ""},
                      OptionsCase{"TwoGames", {"a.omb", "b.omb"}, "only one game can be played at a time", ""},
                      OptionsCase{"HelpStopsTheReading", {"--help", "--frob"}, "", ""},
                      OptionsCase{"DebugOptionsInAnyMode", {"--debug", "--trace", "t", "--trace-count", "5", "g.omb"}, "", ""},
                      OptionsCase{"TraceCountOfNone", {"--trace", "t", "--trace-count", "0", "g.omb"},
                                  "--trace-count needs a number above 0", ""},
                      OptionsCase{"TraceFromWithoutATrace", {"--trace-from", "turn", "g.omb"}, "--trace-from needs --trace FILE", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, BothPlayersGetTheGameAndTheSavesFolder) {
    const char* argv[] = {"ombrice", "--saves", "kept", "--plain", "--seed", "3", "g.omb"};
    OmbriceCommandLine line;
    std::string error;
    // The count is written by hand and must match argv: the program's name plus six words. A
    // larger one would read past the array, a smaller one would drop the game.
    ASSERT_TRUE(ombrice_parse_command_line(7, argv, &line, &error));
    EXPECT_TRUE(line.plain);
    EXPECT_EQ(line.terminal.game_path, "g.omb");
    EXPECT_EQ(line.plain_options.game_path, "g.omb");
    EXPECT_EQ(line.terminal.saves_folder, "kept");
    EXPECT_EQ(line.plain_options.saves_folder, "kept");
    EXPECT_TRUE(line.plain_options.seed_given);
    EXPECT_EQ(line.plain_options.seed, 3u);
}

TEST(Options, DebugOptionsReachTheDiagnostics) {
    const char* argv[] = {"ombrice", "--debug", "--trace", "t.txt", "--trace-from", "turn", "--symbols", "g.sym", "g.omb"};
    OmbriceCommandLine line;
    std::string error;
    // Nine entries with the program's name; change the count along with the array.
    ASSERT_TRUE(ombrice_parse_command_line(9, argv, &line, &error)) << error;
    EXPECT_TRUE(line.debug.debug);
    EXPECT_EQ(line.debug.trace_path, "t.txt");
    EXPECT_EQ(line.debug.trace_from, "turn");
    EXPECT_EQ(line.debug.symbols_path, "g.sym");
    // Zero can stand for "not given" because a typed "--trace-count 0" is refused, as the table
    // above checks.
    EXPECT_EQ(line.debug.trace_count, 0u);  // the default
}

}  // namespace
