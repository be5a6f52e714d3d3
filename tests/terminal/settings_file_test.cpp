/*
 * Checks the text form of the settings: parsing, formatting and the choice of the file's path.
 * Parsing is all or nothing, so one bad line refuses the whole file and leaves the result empty.
 * The tests work on strings alone and open no file.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/platform/terminal/terminal_settings_file.h"

namespace {

// Builds the value with its lowest byte first, while the text form writes the same number with its
// highest digit first.
SettingValue dword(uint32_t v) {
    return {SETTING_DWORD, {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)}};
}

TEST(SettingsFileTest, ReadsValuesBesideCommentsBlankLinesAndCarriageReturns) {
    SettingValues values;
    // The lines mix endings, indentation, blanks around the equals sign and both cases of
    // hexadecimal digits. The last one has no newline and must still count.
    ASSERT_TRUE(terminal_settings_parse("# kept by ombrice\n\n"
                                        "GfxPositionLeft=dword:fffffff6\r\n"
                                        "  GfxPositionTop = dword:0000001E  \n"
                                        "GfxGamma=hex:29,5c,8f,c2,f5,28,f0,3f",
                                        &values));
    // The size is checked first because looking up a missing name with [] would add it to the map.
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(values["GfxPositionLeft"], dword(0xFFFFFFF6));  // -10: dragged past the left edge
    EXPECT_EQ(values["GfxPositionTop"], dword(30));
    EXPECT_EQ(values["GfxGamma"], (SettingValue{SETTING_BINARY, {0x29, 0x5C, 0x8F, 0xC2, 0xF5, 0x28, 0xF0, 0x3F}}));
}

TEST(SettingsFileTest, WhatIsWrittenReadsBackTheSame) {
    // Covers the edges of both kinds: a number with only its top bit set, zero, and a binary value
    // with no bytes at all.
    SettingValues written{{"GfxPositionLeft", dword(0x80000000)},
                          {"GfxPositionTop", dword(0)},
                          {"GfxGamma", {SETTING_BINARY, {0, 1, 0xFF, 0x10}}},
                          {"Empty", {SETTING_BINARY, {}}}};
    SettingValues read;
    const std::string text = terminal_settings_format(written);
    ASSERT_TRUE(terminal_settings_parse(text, &read)) << text;
    EXPECT_EQ(read, written);
    // Fixes the written form itself, since a format and a parser that shared the same mistake
    // would still agree with each other.
    EXPECT_NE(text.find("GfxPositionLeft=dword:80000000\n"), std::string::npos) << text;
}

struct BadFile {
    const char* name;
    const char* text;
    friend void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }
};

class UnreadableSettingsTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(UnreadableSettingsTest, IsRefusedWhole) {
    // Starts with a value in the map, so the test shows that a refusal also removes what was there
    // before.
    SettingValues values{{"Left", dword(1)}};
    EXPECT_FALSE(terminal_settings_parse(GetParam().text, &values));
    EXPECT_TRUE(values.empty());
}

// A dword needs exactly eight digits, so both four and nine are refused. In the binary case the
// literal is split after \x7f because the E that follows would otherwise be read as another
// hexadecimal digit.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettingsTest,
    ::testing::Values(BadFile{"NoEquals", "GfxPositionLeft dword:00000001\n"},
                      BadFile{"NoName", "=dword:00000001\n"}, BadFile{"NameWithSpace", "Gfx Left=dword:00000001\n"},
                      BadFile{"UnknownType", "GfxGamma=double:1.5\n"},
                      BadFile{"ShortDword", "GfxPositionLeft=dword:0001\n"},
                      BadFile{"LongDword", "GfxPositionLeft=dword:000000001\n"},
                      BadFile{"DwordNotHex", "GfxPositionLeft=dword:0000000g\n"},
                      BadFile{"HexByteTooLong", "GfxGamma=hex:123\n"}, BadFile{"HexGap", "GfxGamma=hex:12,,34\n"},
                      BadFile{"BinaryGarbage", "\x7f" "ELF\x01\x01\x01"},
                      BadFile{"GoodLineThenBad", "GfxPositionTop=dword:00000001\nnonsense\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFileTest, AFileLargerThanSettingsCanBeIsRefused) {
    // Made of comment lines only, which would all be accepted, so nothing but the size can cause
    // the refusal.
    std::string text;
    while (text.size() <= SETTINGS_FILE_LIMIT) text += "# padding\n";
    SettingValues values;
    EXPECT_FALSE(terminal_settings_parse(text, &values));
}

TEST(SettingsPathTest, FollowsTheConfigurationFolderThenTheHomeFolder) {
    EXPECT_EQ(terminal_settings_path("/cfg", "/home/p"), "/cfg/ombrice/settings");
    // A relative configuration folder is not one to trust.
    EXPECT_EQ(terminal_settings_path("cfg", "/home/p"), "/home/p/.config/ombrice/settings");
    // An empty configuration folder counts as unset. With no home folder either, the path comes
    // back empty.
    EXPECT_EQ(terminal_settings_path("", "/home/p"), "/home/p/.config/ombrice/settings");
    EXPECT_EQ(terminal_settings_path(nullptr, "/home/p"), "/home/p/.config/ombrice/settings");
    EXPECT_EQ(terminal_settings_path(nullptr, nullptr), "");
}

}  // namespace
