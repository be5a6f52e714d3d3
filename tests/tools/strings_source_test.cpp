// The strings file: how lines become strings, and the errors an author sees.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/strings_source.h"

namespace {

using Named = std::vector<std::pair<std::string, std::string>>;

// Turns the result into name and text pairs, which can be compared and printed as a whole. A parse
// error is reported with its line, and the strings filled in so far are still returned.
Named parsed(const std::string& source) {
    std::vector<StringEntry> strings;
    SourceError error;
    EXPECT_TRUE(strings_parse(source, strings, error)) << "line " << error.line << ": " << error.message;
    Named out;
    for (const StringEntry& s : strings) out.emplace_back(s.name, std::string(s.text.begin(), s.text.end()));
    return out;
}

TEST(StringsFile, LinesBecomeStrings) {
    struct Case {
        const char* name;
        const char* source;
        Named expected;
    };
    // The order of the file is kept, not sorted, so b comes before a. Joining adds a single space,
    // except after ^ or ~ or a lone final backslash. In the doubled case the pair is one escaped
    // backslash, so the space is still added.
    const Case cases[] = {
        {"one line each, in order", "b: second\na: first\n", {{"b", "second"}, {"a", "first"}}},
        {"continuations join with one space", "room:\n    You are\n\tin a room.\n", {{"room", "You are in a room."}}},
        {"no space after a line break marker", "s: one^\n  two~\n  three\n", {{"s", "one^two~three"}}},
        {"a final backslash joins without a space", "s: hyphen-\\\n  ated\n", {{"s", "hyphen-ated"}}},
        {"a doubled backslash is a backslash, not a join", "s: back\\\\\n  slash\n", {{"s", "back\\ slash"}}},
        {"escapes", "s: \\sa\\x41\\#b\\s\n", {{"s", " aA#b "}}},
        {"comments and blank lines are skipped, inside a string too",
         "# heading\na: x\n\n   # not text\n  y\nb:\n", {{"a", "x y"}, {"b", ""}}},
        {"a '#' inside text is text", "s: room #3\n", {{"s", "room #3"}}},
        {"CR LF line ends", "a: x\r\n  y\r\nb: z\r\n", {{"a", "x y"}, {"b", "z"}}},
        {"no final line end", "a: x", {{"a", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parsed(c.source), c.expected);
    }
}

TEST(StringsFile, ErrorsNameTheLine) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"  text before any name\n", 1, "before the first string"},
        {"a: x\nno colon here\n", 2, "expected \"NAME: text\""},
        {"a: x\n2nd: y\n", 2, "not a string name"},
        {"a: x\nb: y\na: z\n", 3, "already defined on line 1"},
        {"a: \\q\n", 1, "unknown escape"},
        {"a: x\\x4\n", 1, "two hex digits"},
        {"a: cap\\xFFital\n", 1, "service 243"},
        {"a: hi\\x80\n", 1, "0x00 to 0x7F"},
        {"a: x\n  \\x00\n", 2, "zero byte"},
        {"a: caf\xC3\xA9\n", 1, "not 7-bit ASCII"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::vector<StringEntry> strings;
        SourceError error;
        ASSERT_FALSE(strings_parse(c.source, strings, error));
        EXPECT_EQ(error.line, c.line);
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(StringsFile, FormattedEntriesReadBack) {
    // Each text has something that plain writing would lose or change: outer spaces, a final
    // backslash that would join lines, a leading '#', control characters or a double space.
    const std::string texts[] = {
        "", " leading and trailing ", "back\\slash at the end\\", "#hash first", "tab\there", "\x7F\x01", "a  b",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string line = strings_format_entry("s0", std::vector<uint8_t>(text.begin(), text.end()));
        // The entry comes back as one line without a line end, so the caller adds it. A line break
        // inside would split the entry when it is read again.
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_EQ(parsed(line + "\n"), (Named{{"s0", text}}));
    }
}

}  // namespace
