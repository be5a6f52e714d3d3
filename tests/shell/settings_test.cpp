/*
 * Runs settings_load and settings_save against the fake platform's store and compares the values
 * in settings with the bytes and kinds kept under each name. A test sets what opening the store
 * reports, or plants bytes in it, before loading. The round trips call settings_reset between
 * saving and loading, so that values left in memory can't pass for restored ones.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cwchar>

#include "shell/settings.h"
#include "shell_fixture.h"

namespace {

using SettingsTest = ShellTest;

// Low byte first whatever the host's byte order: -40, cast to 0xFFFFFFD8, gives D8 FF FF FF.
std::vector<uint8_t> dword(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

// The double's bit pattern, low byte first: 1.0 gives six zero bytes, then F0 3F.
std::vector<uint8_t> binary(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    std::vector<uint8_t> bytes;
    for (int k = 0; k < 8; ++k) bytes.push_back(static_cast<uint8_t>(bits >> (8 * k)));
    return bytes;
}

TEST_F(SettingsTest, NewStoreStartsWithTheFirstRunValuesAndKeepsThemAtExit) {
    fake.settings_open = SETTINGS_CREATED;
    settings_load();
    EXPECT_EQ(settings.gfx_left, 50);
    EXPECT_EQ(settings.gfx_top, 30);
    // The double nearest 1.01, compared by its bits so that a value off in the last place fails.
    EXPECT_EQ(std::bit_cast<uint64_t>(settings.gfx_gamma), 0x3FF028F5C28F5C29u);
    settings_save();
    EXPECT_EQ(fake.store["GfxPositionLeft"], dword(50));
    EXPECT_EQ(fake.store["GfxPositionTop"], dword(30));
    EXPECT_EQ(fake.store["GfxGamma"], (std::vector<uint8_t>{0x29, 0x5C, 0x8F, 0xC2, 0xF5, 0x28, 0xF0, 0x3F}));
    EXPECT_EQ(fake.store_kinds["GfxPositionLeft"], SETTING_DWORD);
    EXPECT_EQ(fake.store_kinds["GfxGamma"], SETTING_BINARY);
    EXPECT_TRUE(fake.settings_closed);
}

TEST_F(SettingsTest, MissingValueKeepsItsInitialValue) {
    fake.store["GfxPositionLeft"] = dword(120);
    fake.store["GfxPositionTop"] = dword(static_cast<uint32_t>(-40));
    settings_load();
    EXPECT_EQ(settings.gfx_left, 120);
    EXPECT_EQ(settings.gfx_top, -40);
    // Gamma is absent from the store, so it stays at 1.0, not the 1.01 that a newly created store
    // starts with.
    EXPECT_EQ(settings.gfx_gamma, 1.0);
    settings_save();
    EXPECT_EQ(fake.store["GfxGamma"], binary(1.0));
}

TEST_F(SettingsTest, UnavailableStoreLeavesTheInitialValues) {
    fake.settings_open = SETTINGS_UNAVAILABLE;
    settings_load();
    EXPECT_EQ(settings.gfx_left, 0);
    EXPECT_EQ(settings.gfx_top, 0);
    EXPECT_EQ(settings.gfx_gamma, 1.0);
}

TEST_F(SettingsTest, SavedValuesComeBackNextRun) {
    settings.gfx_left = -7;
    settings.gfx_top = 2'000'000'000;
    settings.gfx_gamma = 2.2;
    settings.diagnostics = 1;
    settings.picture_pane = 0;
    settings_save();
    settings_reset();
    settings_load();
    EXPECT_EQ(settings.diagnostics, 1);
    EXPECT_EQ(settings.picture_pane, 0);
    EXPECT_EQ(settings.gfx_left, -7);
    EXPECT_EQ(settings.gfx_top, 2'000'000'000);
    EXPECT_EQ(settings.gfx_gamma, 2.2);
}

// The face is text in UTF-16, padded to its fixed size; the size in points.
TEST_F(SettingsTest, ChosenFontIsKeptAsTextAndPoints) {
    std::wcscpy(settings.font_face, L"Caf\u00e9 Sans");
    settings.font_size = 14;
    settings_save();
    const std::vector<uint8_t>& face = fake.store["FontFace"];
    ASSERT_EQ(face.size(), 2u * FONT_FACE_CHARS);
    EXPECT_EQ(std::vector<uint8_t>(face.begin(), face.begin() + 10),
              (std::vector<uint8_t>{'C', 0, 'a', 0, 'f', 0, 0xE9, 0, ' ', 0}));
    // The name has nine characters, so the terminator is unit 9, at byte 18.
    EXPECT_EQ(face[2 * 9], 0);
    EXPECT_EQ(fake.store_kinds["FontFace"], SETTING_TEXT);
    EXPECT_EQ(fake.store["FontSize"], dword(14));
    settings_reset();
    settings_load();
    EXPECT_EQ(std::wstring(settings.font_face), L"Caf\u00e9 Sans");
    EXPECT_EQ(settings.font_size, 14);
}

TEST_F(SettingsTest, NoFontIsStoredUntilOneIsChosen) {
    settings_save();
    // Looked up with count, because indexing the map would itself add the missing entry.
    EXPECT_EQ(fake.store.count("FontFace"), 0u);
    EXPECT_EQ(fake.store.count("FontSize"), 0u);
    EXPECT_EQ(fake.store["PicturePane"], dword(1));
}

// A stored face that fills its value without a terminator is cut, not read past.
TEST_F(SettingsTest, StoredFaceWithoutTerminatorIsCut) {
    fake.store["FontFace"] = std::vector<uint8_t>(2 * FONT_FACE_CHARS, 'A');
    settings_load();
    // Each pair of 'A' bytes reads as one unit, 0x4141; the last unit gives way to the terminator.
    EXPECT_EQ(std::wstring(settings.font_face), std::wstring(FONT_FACE_CHARS - 1, static_cast<wchar_t>(0x4141)));
}

}  // namespace
