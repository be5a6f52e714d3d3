/*
 * Saves and loads blocks through host_save_game and host_load_game against real files in a
 * temporary folder, while the fake platform records message boxes and answers the question for a
 * name. In the results, 0 is success and 1 is failure. The configured folder is a child of the
 * root that the tests list, so a save landing one level too high would still show up. The name
 * table sends one small block through the same call under many names, and checks both the file
 * that results and the message shown on refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/host.h"
#include "shell/saved_games.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

class SavedGamesTest : public ShellTest {
protected:
    fs::path root;
    fs::path folder;

    // The base class goes first because it resets the shell and the fakes. The random number keeps
    // runs that share the temporary folder apart. Neither folder is created here, so a test's
    // first save has to succeed without one.
    void SetUp() override {
        ShellTest::SetUp();
        root = fs::temp_directory_path() / ("ombrice-saves-" + std::to_string(std::random_device{}()));
        folder = root / "saves";
        saved_games_set_folder(folder.string().c_str());
    }
    void TearDown() override {
        std::error_code ignored;
        // Write permission has to come back before the removal, because entries of a read-only
        // folder cannot be deleted. The error code keeps a test that never created the folder from
        // throwing here.
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
        saved_games_set_folder("");
        ShellTest::TearDown();
    }

    // Takes the name as UTF-8 whatever the platform's narrow encoding is. A missing file reads as
    // an empty vector, so a test about an empty save has to check for existence separately.
    std::vector<uint8_t> file(const std::string& name) {
        std::ifstream in(folder / fs::path(std::u8string(name.begin(), name.end())), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::create_directories(folder);
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> files_under_root() {
        std::vector<std::string> names;
        // The iterator throws on a missing root, and the root is missing when nothing was saved.
        // The order of its entries is unspecified, so the tests compare only lists of one name or
        // none.
        if (!fs::exists(root)) return names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).generic_string());
        return names;
    }
};

// Bytes step by 7 and wrap at 256, so block(3, 1) is 1, 8, 15. Blocks with different seeds differ
// at each position, which tells an old save from a new one.
std::vector<uint8_t> block(size_t length, uint8_t seed) {
    std::vector<uint8_t> bytes(length);
    for (size_t k = 0; k < length; ++k) bytes[k] = static_cast<uint8_t>(seed + k * 7);
    return bytes;
}

TEST_F(SavedGamesTest, SavedBlockIsTheFileAndComesBack) {
    std::vector<uint8_t> saved = block(1000, 1);
    ASSERT_EQ(host_save_game("game1", saved.data(), 1000), 0);
    EXPECT_EQ(file("game1"), saved);
    std::vector<uint8_t> restored(1000, 0);
    ASSERT_EQ(host_load_game("game1", restored.data(), 1000), 0);
    EXPECT_EQ(restored, saved);
    EXPECT_EQ(files_under_root(), (std::vector<std::string>{"saves/game1"}));
}

TEST_F(SavedGamesTest, EmptyBlockSavesAnEmptyFile) {
    ASSERT_EQ(host_save_game("none", nullptr, 0), 0);
    EXPECT_TRUE(fs::exists(folder / "none"));
    EXPECT_EQ(fs::file_size(folder / "none"), 0u);
    EXPECT_EQ(host_load_game("none", nullptr, 0), 0);
}

TEST_F(SavedGamesTest, ShortFileChangesNothingInMemory) {
    write_file("short", block(600, 9));
    // The fill value makes a partial copy visible: the file has 600 of the 1000 bytes asked for,
    // and not one of them may arrive.
    std::vector<uint8_t> memory(1000, 0xAA);
    EXPECT_EQ(host_load_game("short", memory.data(), 1000), 1);
    EXPECT_EQ(memory, std::vector<uint8_t>(1000, 0xAA));
    EXPECT_TRUE(fake_message_boxes().empty());
}

TEST_F(SavedGamesTest, LongerFileGivesTheBlocksLength) {
    std::vector<uint8_t> bytes = block(50, 3);
    write_file("long", bytes);
    std::vector<uint8_t> memory(20, 0);
    // A file of 50 bytes satisfies a request for 20. Only the first 20 are delivered, so the
    // buffer need not be as large as the file.
    EXPECT_EQ(host_load_game("long", memory.data(), 20), 0);
    EXPECT_EQ(memory, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20));
}

TEST_F(SavedGamesTest, MissingFileFailsSilently) {
    std::vector<uint8_t> memory(10, 0x55);
    EXPECT_EQ(host_load_game("nothing", memory.data(), 10), 1);
    EXPECT_EQ(memory, std::vector<uint8_t>(10, 0x55));
    EXPECT_TRUE(fake_message_boxes().empty());
}

// A save goes to a partial file beside the old one first, so a failure at that stage leaves the
// old bytes whole.
TEST_F(SavedGamesTest, SaveThatCannotBeWrittenLeavesTheOldOne) {
    std::vector<uint8_t> old_save = block(100, 1);
    ASSERT_EQ(host_save_game("slot", old_save.data(), 100), 0);
    fs::create_directory(folder / ".slot.partial");  // the new save's file cannot be created
    std::vector<uint8_t> new_save = block(100, 2);
    EXPECT_EQ(host_save_game("slot", new_save.data(), 100), 1);
    EXPECT_EQ(file("slot"), old_save);
    ASSERT_EQ(fake_message_boxes().size(), 1u);
    EXPECT_EQ(fake_message_boxes()[0].first, L"Open failed");
    EXPECT_EQ(fake_message_boxes()[0].second, L"<default>");
}

TEST_F(SavedGamesTest, SaveThatCannotTakeItsPlaceSaysWriteFailedAndLeavesNoPartialFile) {
    // Here the partial file can be created, but it cannot replace a folder that has something in
    // it. The failure therefore comes at the last step, with a different message, and the partial
    // file must be cleaned up.
    fs::create_directories(folder / "slot" / "inside");  // a folder where the save would go
    std::vector<uint8_t> data = block(10, 1);
    EXPECT_EQ(host_save_game("slot", data.data(), 10), 1);
    ASSERT_EQ(fake_message_boxes().size(), 1u);
    EXPECT_EQ(fake_message_boxes()[0].first, L"Write failed");
    EXPECT_FALSE(fs::exists(folder / ".slot.partial"));
}

TEST_F(SavedGamesTest, ReadOnlyFolderLeavesTheOldSave) {
    std::vector<uint8_t> old_save = block(64, 1);
    ASSERT_EQ(host_save_game("slot", old_save.data(), 64), 0);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // A privileged user can write in spite of the permission bits, and the save would then
    // succeed. The probe detects that and skips the test; the teardown still restores the
    // permissions.
    if (std::ofstream(folder / "probe").is_open()) GTEST_SKIP() << "permissions are not enforced for this user";
    std::vector<uint8_t> new_save = block(64, 2);
    EXPECT_EQ(host_save_game("slot", new_save.data(), 64), 1);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(file("slot"), old_save);
}

TEST_F(SavedGamesTest, ReplacingASaveLeavesNoPartialFile) {
    std::vector<uint8_t> first = block(10, 1), second = block(20, 2);
    ASSERT_EQ(host_save_game("slot", first.data(), 10), 0);
    ASSERT_EQ(host_save_game("slot", second.data(), 20), 0);
    EXPECT_EQ(file("slot"), second);
    EXPECT_EQ(files_under_root(), (std::vector<std::string>{"saves/slot"}));
}

// One name as the game passes it, in Latin-1 bytes, and the file name expected from it, in UTF-8.
// Printing only the label keeps control characters out of the test log.
struct NameCase {
    const char* name;
    std::string from_game;
    std::string kept;  // empty: refused
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

// SavedGamesTest already derives from the test base class, so the parameter comes from the
// interface alone; TestWithParam would bring in that base a second time.
class SaveNameTest : public SavedGamesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveNameTest, OnlyAPlainNameInTheSavesFolderIsUsed) {
    std::vector<uint8_t> data = block(8, 4);
    const uint8_t result = host_save_game(GetParam().from_game.c_str(), data.data(), 8);
    if (GetParam().kept.empty()) {
        EXPECT_EQ(result, 1);
        // A refused name must leave nothing anywhere under the root, not even a partial file.
        EXPECT_TRUE(files_under_root().empty());
        ASSERT_EQ(fake_message_boxes().size(), 1u);
        EXPECT_EQ(fake_message_boxes()[0].first, L"Open failed");
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(files_under_root(), (std::vector<std::string>{"saves/" + GetParam().kept}));
        EXPECT_EQ(file(GetParam().kept), data);
    }
}

// Whatever stands before the last slash, backslash or colon is dropped, so "D:drive" becomes
// "drive" and "saves/" leaves nothing and is refused. The byte E9 becomes the two bytes C3 A9.
// Device names are refused with an extension too, while "COM" without a number is an ordinary
// name.
INSTANTIATE_TEST_SUITE_P(
    Names, SaveNameTest,
    ::testing::Values(NameCase{"Plain", "game1", "game1"},
                      NameCase{"ParentFolder", "../../escape", "escape"},
                      NameCase{"AbsolutePath", "/tmp/abs", "abs"},
                      NameCase{"WindowsPath", "C:\\saves\\win", "win"},
                      NameCase{"DriveRelative", "D:drive", "drive"},
                      NameCase{"Latin1Byte", "caf\xE9", "caf\xC3\xA9"},
                      NameCase{"LongestKept", std::string(200, 'a'), std::string(200, 'a')},
                      NameCase{"TooLong", std::string(300, 'a'), ""},
                      NameCase{"Empty", "", ""},
                      NameCase{"FolderOnly", "saves/", ""},
                      NameCase{"DotDot", "..", ""},
                      NameCase{"Dot", ".", ""},
                      NameCase{"Hidden", ".profile", ""},
                      NameCase{"NewlineInside", "a\nb", ""},
                      NameCase{"DeleteCharacter", "a\x7f", ""},
                      NameCase{"C1Control", "a\x85", ""},
                      NameCase{"Wildcard", "save*", ""},
                      NameCase{"TrailingDot", "save.", ""},
                      NameCase{"TrailingSpace", "save ", ""},
                      NameCase{"Device", "CON", ""},
                      NameCase{"DeviceWithExtension", "nul.sav", ""},
                      NameCase{"NumberedDevice", "com1", ""},
                      NameCase{"NotADevice", "COM", "COM"}),
    [](const auto& info) { return std::string(info.param.name); });

// 200 bytes of UTF-8 is the most a name keeps.
TEST_F(SavedGamesTest, NameLengthCountsItsUtf8Bytes) {
    char out[SAVE_NAME_BYTES + 1];
    EXPECT_TRUE(saved_game_name_from_game(std::string(200, 'a').c_str(), out, sizeof out));
    // Each E9 takes two bytes in UTF-8: 100 of them make exactly 200 and fit, while 101 make 202
    // and are refused although they are far fewer than 200 characters.
    EXPECT_TRUE(saved_game_name_from_game(std::string(100, '\xE9').c_str(), out, sizeof out));
    EXPECT_FALSE(saved_game_name_from_game(std::string(101, '\xE9').c_str(), out, sizeof out));
}

TEST_F(SavedGamesTest, NameWithoutATerminatorNearbyIsRefused) {
    // The terminator sits at index SAVE_NAME_SCAN + 9, past the part that may be searched. It is
    // there so that a search without a limit would still stop inside the buffer.
    std::vector<char> memory(SAVE_NAME_SCAN + 10, 'n');
    memory.back() = 0;
    char out[SAVE_NAME_BYTES + 1];
    EXPECT_FALSE(saved_game_name_from_game(memory.data(), out, sizeof out));
}

TEST_F(SavedGamesTest, GameWithoutANameAsksThePlayer) {
    std::vector<uint8_t> data = block(16, 5);
    // The player's answer passes through the same rules as a name from the game: the folder part
    // goes, the inner space stays and the accented letter is stored as UTF-8.
    fake.save_name_answer = L"../slot \u00e9";
    ASSERT_EQ(host_save_game(nullptr, data.data(), 16), 0);
    EXPECT_EQ(fake.save_name_questions, 1);
    EXPECT_EQ(file("slot \xC3\xA9"), data);
    std::vector<uint8_t> restored(16, 0);
    EXPECT_EQ(host_load_game(nullptr, restored.data(), 16), 0);
    EXPECT_EQ(restored, data);
}

TEST_F(SavedGamesTest, EmptyAnswerCancelsWithoutAMessage) {
    std::vector<uint8_t> data = block(16, 5);
    // The fake's answer is left as the reset made it, which counts as cancelling. An empty name
    // from the game is different: that one is refused with a message box. The count of 2 shows
    // that saving and loading each ask.
    EXPECT_EQ(host_save_game(nullptr, data.data(), 16), 1);
    EXPECT_EQ(host_load_game(nullptr, data.data(), 16), 1);
    EXPECT_EQ(fake.save_name_questions, 2);
    EXPECT_TRUE(fake_message_boxes().empty());
    EXPECT_TRUE(files_under_root().empty());
}

}  // namespace
