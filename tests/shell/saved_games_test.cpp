/*
 * Checks how a game's block of memory becomes a file and comes back, using real files in a
 * temporary folder. Blocks go mostly through host_save_game and host_load_game, and a test judges
 * the outcome by the result code, the message boxes and the files left on disk. The folder, the
 * root and the current game are settings shared by the whole saved-games code, so the fixture sets
 * the folder before a test and clears it afterwards. Later tests replace the fixed folder with a
 * root, under which a folder exists for saving once a game has been named.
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
    // The saves folder lies one level below the root, so a file written one level too high still
    // shows up in files_under_root. Neither folder is made in advance, which leaves it to the
    // first save to make them.
    fs::path root;
    fs::path folder;

    void SetUp() override {
        ShellTest::SetUp();
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("ombrice-saves-" + std::to_string(std::random_device{}()));
        folder = root / "saves";
        saved_games_set_folder(folder.string().c_str());
    }
    void TearDown() override {
        // The calls that take an error_code do not throw, and a test may end without having made
        // the folder.
        std::error_code ignored;
        // A test may leave the folder read-only, and nothing could then be removed from it.
        fs::permissions(folder, fs::perms::owner_all, ignored);
        fs::remove_all(root, ignored);
        saved_games_set_folder("");
        ShellTest::TearDown();
    }

    // The name is given in UTF-8, and going through u8string keeps it so whatever the platform's
    // own narrow encoding is. A missing file gives an empty vector, just as an empty file does.
    std::vector<uint8_t> file(const std::string& name) {
        std::ifstream in(folder / fs::path(std::u8string(name.begin(), name.end())), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        fs::create_directories(folder);
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Lists files but not folders, relative to the root and with forward slashes. A directory
    // iterator promises no order, so compare the result with lists of at most one file, or sort it
    // first.
    std::vector<std::string> files_under_root() {
        std::vector<std::string> names;
        if (!fs::exists(root)) return names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).generic_string());
        return names;
    }
};

// The bytes climb by 7 and wrap at 256: block(3, 1) is 1, 8, 15. Two seeds differ at each
// position, so old and new content cannot be mistaken for each other.
std::vector<uint8_t> block(size_t length, uint8_t seed) {
    std::vector<uint8_t> bytes(length);
    for (size_t k = 0; k < length; ++k) bytes[k] = static_cast<uint8_t>(seed + k * 7);
    return bytes;
}

TEST_F(SavedGamesTest, SavedBlockIsTheFileAndComesBack) {
    std::vector<uint8_t> saved = block(1000, 1);
    ASSERT_EQ(host_save_game("game1", saved.data(), 1000), 0);
    // The file is the block itself, with no header or length added.
    EXPECT_EQ(file("game1"), saved);
    std::vector<uint8_t> restored(1000, 0);
    ASSERT_EQ(host_load_game("game1", restored.data(), 1000), 0);
    EXPECT_EQ(restored, saved);
    EXPECT_EQ(files_under_root(), (std::vector<std::string>{"saves/game1"}));
}

TEST_F(SavedGamesTest, EmptyBlockSavesAnEmptyFile) {
    ASSERT_EQ(host_save_game("none", nullptr, 0), 0);
    // Existence is checked on its own because file() would give the same result for a missing
    // file. A null pointer is accepted here together with the length 0.
    EXPECT_TRUE(fs::exists(folder / "none"));
    EXPECT_EQ(fs::file_size(folder / "none"), 0u);
    EXPECT_EQ(host_load_game("none", nullptr, 0), 0);
}

// The file has 600 of the 1000 bytes asked for. The load must fail before it touches the game's
// memory, since a partly restored game would be neither the old state nor the saved one.
TEST_F(SavedGamesTest, ShortFileChangesNothingInMemory) {
    write_file("short", block(600, 9));
    std::vector<uint8_t> memory(1000, 0xAA);
    EXPECT_EQ(host_load_game("short", memory.data(), 1000), 1);
    EXPECT_EQ(memory, std::vector<uint8_t>(1000, 0xAA));
    EXPECT_TRUE(fake_message_boxes().empty());
}

TEST_F(SavedGamesTest, LongerFileGivesTheBlocksLength) {
    std::vector<uint8_t> bytes = block(50, 3);
    write_file("long", bytes);
    std::vector<uint8_t> memory(20, 0);
    // A file of 50 bytes serves a block of 20: the first 20 are loaded and the rest is ignored
    // without an error.
    EXPECT_EQ(host_load_game("long", memory.data(), 20), 0);
    EXPECT_EQ(memory, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20));
}

// A failed load returns 1 and shows no message box, unlike the failed saves below.
TEST_F(SavedGamesTest, MissingFileFailsSilently) {
    std::vector<uint8_t> memory(10, 0x55);
    EXPECT_EQ(host_load_game("nothing", memory.data(), 10), 1);
    EXPECT_EQ(memory, std::vector<uint8_t>(10, 0x55));
    EXPECT_TRUE(fake_message_boxes().empty());
}

TEST_F(SavedGamesTest, SaveIntoAFolderThatCannotBeMadeSaysOpenFailed) {
    fs::create_directories(root);
    std::ofstream(root / "file") << "x";  // a file where a folder of the path should be
    saved_games_set_folder((root / "file" / "saves").string().c_str());
    std::vector<uint8_t> new_save = block(100, 2);
    EXPECT_EQ(host_save_game("slot", new_save.data(), 100), 1);
    // The list holds just the file the test made itself, so the failed save added nothing.
    EXPECT_EQ(files_under_root(), std::vector<std::string>{"file"});
    ASSERT_EQ(fake_message_boxes().size(), 1u);
    EXPECT_EQ(fake_message_boxes()[0].first, L"Open failed");
    EXPECT_EQ(fake_message_boxes()[0].second, L"<default>");
}

TEST_F(SavedGamesTest, SaveThatCannotTakeItsPlaceSaysWriteFailedAndLeavesNoPartialFile) {
    // With something inside it, the folder cannot be cleared away by a plain remove to make room
    // for the file.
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
    // Without the write permission, names can still be looked up but no file can be created in the
    // folder.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // A user such as root is not bound by permission bits, so the probe tries a real write. The
    // skip leaves the folder read-only, and TearDown puts that right.
    if (std::ofstream(folder / "probe").is_open()) GTEST_SKIP() << "permissions are not enforced for this user";
    std::vector<uint8_t> new_save = block(64, 2);
    EXPECT_EQ(host_save_game("slot", new_save.data(), 64), 1);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(file("slot"), old_save);
}

// The second block differs in both length and bytes, so appended or mixed content would fail the
// comparison.
TEST_F(SavedGamesTest, ReplacingASaveLeavesNoPartialFile) {
    std::vector<uint8_t> first = block(10, 1), second = block(20, 2);
    ASSERT_EQ(host_save_game("slot", first.data(), 10), 0);
    ASSERT_EQ(host_save_game("slot", second.data(), 20), 0);
    EXPECT_EQ(file("slot"), second);
    EXPECT_EQ(files_under_root(), (std::vector<std::string>{"saves/slot"}));
}

struct NameCase {
    const char* name;
    // The bytes as the game holds them, in Latin-1, while the name kept is in UTF-8.
    std::string from_game;
    std::string kept;  // empty: refused
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

// Building on SavedGamesTest gives each case a fresh root, so the list of files shows just what
// that one name produced.
class SaveNameTest : public SavedGamesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SaveNameTest, OnlyAPlainNameInTheSavesFolderIsUsed) {
    std::vector<uint8_t> data = block(8, 4);
    const uint8_t result = host_save_game(GetParam().from_game.c_str(), data.data(), 8);
    if (GetParam().kept.empty()) {
        EXPECT_EQ(result, 1);
        // A refused name must not be saved under some other name either.
        EXPECT_TRUE(files_under_root().empty());
        ASSERT_EQ(fake_message_boxes().size(), 1u);
        // A refused name gives the same message as a folder that cannot be made.
        EXPECT_EQ(fake_message_boxes()[0].first, L"Open failed");
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(files_under_root(), (std::vector<std::string>{"saves/" + GetParam().kept}));
        EXPECT_EQ(file(GetParam().kept), data);
    }
}

// The part after the last slash, backslash or drive colon is kept, so "../../escape" becomes
// "escape" inside the folder. What is left is refused, not repaired, if it is empty, starts with a
// dot, ends in a dot or space, or holds control characters or a wildcard. Windows device names are
// refused in either case and with an extension; "COM" passes because it has no number. A name that
// is too long is refused as well, since two long names cut short could end up as the same file.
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
    // One place more than the longest name, for its terminating zero.
    char out[SAVE_NAME_BYTES + 1];
    EXPECT_TRUE(saved_game_name_from_game(std::string(200, 'a').c_str(), out, sizeof out));
    // The byte 0xE9 takes two bytes in UTF-8, so 100 of them make exactly 200 and 101 make 202.
    EXPECT_TRUE(saved_game_name_from_game(std::string(100, '\xE9').c_str(), out, sizeof out));
    EXPECT_FALSE(saved_game_name_from_game(std::string(101, '\xE9').c_str(), out, sizeof out));
}

TEST_F(SavedGamesTest, NameWithoutATerminatorNearbyIsRefused) {
    // The zero stands at index SAVE_NAME_SCAN + 9, beyond what is scanned but inside the vector,
    // so even a scan without a limit would stay in bounds.
    std::vector<char> memory(SAVE_NAME_SCAN + 10, 'n');
    memory.back() = 0;
    char out[SAVE_NAME_BYTES + 1];
    EXPECT_FALSE(saved_game_name_from_game(memory.data(), out, sizeof out));
}

TEST_F(SavedGamesTest, GameWithoutANameAsksThePlayer) {
    std::vector<uint8_t> data = block(16, 5);
    fake.save_name_answer = L"../slot \u00e9";
    ASSERT_EQ(host_save_game(nullptr, data.data(), 16), 0);
    EXPECT_EQ(fake.save_name_questions, 1);
    EXPECT_EQ(file("slot \xC3\xA9"), data);
    std::vector<uint8_t> restored(16, 0);
    // The load asks again and gets the same answer, so it finds the file just saved.
    EXPECT_EQ(host_load_game(nullptr, restored.data(), 16), 0);
    EXPECT_EQ(restored, data);
}

TEST_F(SavedGamesTest, EmptyAnswerCancelsWithoutAMessage) {
    std::vector<uint8_t> data = block(16, 5);
    // A null name leads to the question. Its empty answer comes back to the game as
    // SAVE_CANCELLED, and the load below asks a second time.
    EXPECT_EQ(host_save_game(nullptr, data.data(), 16), SAVE_CANCELLED);
    EXPECT_EQ(host_load_game(nullptr, data.data(), 16), SAVE_CANCELLED);
    EXPECT_EQ(fake.save_name_questions, 2);
    EXPECT_TRUE(fake_message_boxes().empty());
    EXPECT_TRUE(files_under_root().empty());
}

}  // namespace

namespace {

// An absolute XDG folder comes first, then .local/share under the home folder. With neither, the
// root is empty. Both values are passed in as arguments, so the test does not have to change the
// environment.
TEST(SavesRootTest, TheUsersDataFolderHoldsTheSaves) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* root;
    } cases[] = {
        {"/data", "/home/ann", "/data/ombrice/saves"},
        {nullptr, "/home/ann", "/home/ann/.local/share/ombrice/saves"},
        {"", "/home/ann", "/home/ann/.local/share/ombrice/saves"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/ombrice/saves"},  // only absolute XDG folders count
        {nullptr, nullptr, ""},
    };
    // The check for null matters in the message too, because streaming a null char pointer is
    // undefined.
    for (const Case& c : cases) EXPECT_EQ(saved_games_user_root(c.xdg, c.home), c.root) << (c.xdg ? c.xdg : "(none)");
}

// Each game saves into a folder of its own, named by its stem and its bytes,
// made for its owner alone; without a root (no home) nothing is saved.
TEST_F(SavedGamesTest, EachGameSavesIntoItsOwnFolder) {
    // Two folders let two files carry the same name, which shows whether the path has a part in
    // the identity.
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    auto make_game = [&](const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    };
    const std::string first = make_game(root / "a" / "my game!.omb", "first game");
    const std::string same_bytes = make_game(root / "b" / "my game!.omb", "first game");
    const std::string other_bytes = make_game(root / "b" / "other.omb", "second game");
    const std::string identity = saved_games_identity(first.c_str());
    EXPECT_EQ(identity.substr(0, 8), "my_game_");  // readable, with nothing a folder name cannot hold
    // The stem "my game!" gives 8 characters, its space and its '!' each turned into '_'. The
    // other 9 are a dash and 8 characters that depend on the file's bytes.
    EXPECT_EQ(identity.size(), 8u + 9u);
    EXPECT_EQ(saved_games_identity(same_bytes.c_str()), identity);  // a copy is the same game
    const std::string other = saved_games_identity(other_bytes.c_str());
    EXPECT_EQ(other.substr(0, 6), "other-");
    // Compares the parts after the dash, which start at 6 for "other-" and at 9 for "my_game_-".
    EXPECT_NE(other.substr(6), identity.substr(9));
    // A '_' goes in front of a leading dot, so the game's folder is not a hidden one. This file
    // was not created, so just the readable part is compared.
    EXPECT_EQ(saved_games_identity((root / ".hidden.omb").string().c_str()).substr(0, 8), "_.hidden");

    const fs::path saves_root = root / "data" / "saves";
    // From here on the root decides where saves go, and the fixed folder from SetUp no longer
    // serves.
    saved_games_set_root(saves_root.string().c_str());
    std::vector<uint8_t> data = block(8, 3);
    EXPECT_EQ(host_save_game("slot", data.data(), 8), 1);  // no game yet: no folder to save in
    saved_games_set_game(first.c_str());
    ASSERT_EQ(host_save_game("slot", data.data(), 8), 0);
    const fs::path saved = saves_root / identity / "slot";
    EXPECT_TRUE(fs::is_regular_file(saved));
    // The mask leaves out the set-id and sticky bits, which a new folder can take over from its
    // parent.
    EXPECT_EQ(fs::status(saved.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(saves_root).permissions() & fs::perms::all, fs::perms::owner_all);
    saved_games_set_game(other_bytes.c_str());
    std::vector<uint8_t> back(8);
    EXPECT_EQ(host_load_game("slot", back.data(), 8), 1);  // another game's saves are not its own

    // With the root emptied, naming the game again must not bring back the folder it saved into
    // above.
    saved_games_set_root("");
    saved_games_set_game(first.c_str());
    EXPECT_EQ(host_save_game("slot", data.data(), 8), 1);
}

}  // namespace

namespace {

// The list of saves leaves out what no save can be: temporaries, folders.
TEST_F(SavedGamesTest, TheListHoldsOnlySaves) {
    // Written with "b" before "a", so that the expected order comes from sorting and not from the
    // order of writing.
    for (const char* name : {"b", "a", ".a.0123456789abcdef.partial"}) write_file(name, {1});
    fs::create_directories(folder / "inner");
    EXPECT_EQ(saved_games_names(10), (std::vector<std::string>{"a", "b"}));
    // The limit applies to the sorted list, so a list of one holds "a".
    EXPECT_EQ(saved_games_names(1), std::vector<std::string>{"a"});
}

}  // namespace

namespace {

// What the save box offers: for a save the name last used for this game, else
// the game's stem; for a restore the last name while it is there, else the
// newest save. A new game forgets the old one's last name.
TEST_F(SavedGamesTest, TheBoxOffersTheLastNameTheGameOrTheNewestSave) {
    const fs::path game = root / "Midnight tale.omb";
    fs::create_directories(root);
    std::ofstream(game) << "game";
    saved_games_set_game(game.string().c_str());
    // The stem is offered with its space, unlike the folder name made for a game, where a space
    // becomes '_'.
    EXPECT_EQ(saved_games_default_name(true), "Midnight tale");
    // Nothing has been saved yet, so there is no name to offer for a restore.
    EXPECT_EQ(saved_games_default_name(false), "");

    write_file("older", {1});
    // Two files written one right after the other can get the same time, so the older one is set
    // back by an hour.
    fs::last_write_time(folder / "older", fs::file_time_type::clock::now() - std::chrono::hours(1));
    write_file("newer", {1});
    EXPECT_EQ(saved_games_default_name(false), "newer");

    const uint8_t data[2] = {1, 2};
    // A save that succeeds makes its name the last one used, and it is then offered for saving and
    // restoring alike.
    ASSERT_EQ(saved_game_write("slot", data, 2), SAVE_DONE);
    EXPECT_TRUE(saved_game_exists("slot"));
    EXPECT_FALSE(saved_game_exists("missing"));
    EXPECT_EQ(saved_games_default_name(true), "slot");
    EXPECT_EQ(saved_games_default_name(false), "slot");
    fs::remove(folder / "slot");
    EXPECT_EQ(saved_games_default_name(true), "slot");  // saving makes it again
    EXPECT_EQ(saved_games_default_name(false), "newer");

    const fs::path dotted = root / ".hidden.omb";  // a stem that no save can be called
    std::ofstream(dotted) << "game";
    // Naming another game drops "slot". The stem ".hidden" would be refused as a save name, so the
    // box starts empty and does not offer a name that cannot work.
    saved_games_set_game(dotted.string().c_str());
    EXPECT_EQ(saved_games_default_name(true), "");
}

}  // namespace
