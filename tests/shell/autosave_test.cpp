#include "shell/autosave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "shell/saved_games.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

class AutosaveTest : public ShellTest {
protected:
    fs::path root;

    void SetUp() override {
        ShellTest::SetUp();
        root = fs::temp_directory_path() / ("ombrice-autosave-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
        saved_games_set_root((root / "saves").string().c_str());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
        saved_games_set_folder("");
        ShellTest::TearDown();
    }

    std::string game_file(const std::string& name, const std::string& bytes) {
        const fs::path path = root / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // The autosave of a turn of the game at `path`, as a player writes it.
    void autosave(const std::string& path) {
        AutosaveGame game;
        ASSERT_TRUE(autosave_identify(path.c_str(), &game));
        AutosaveRecord record;
        record.game_size = game.size;
        record.game_hash = game.hash;
        record.game_path.assign(path.begin(), path.end());
        record.game_path.push_back(0);
        record.pc = 0x40;
        record.memory = {1, 2, 3};
        record.run.pointers.line_f_table_base = 0x1234;
        record.lines = {{'>', 'l', 10}};
        ASSERT_TRUE(autosave_write(autosave_path_for(path.c_str()).c_str(), record));
    }
};

// A record survives its file whole; cut short or with one byte more, it is refused.
TEST_F(AutosaveTest, TheRecordComesBackWholeAndDamageIsRefused) {
    AutosaveRecord record;
    record.game_size = 9;
    record.game_hash = 0xABCD;
    record.game_path = {'g', 0};
    record.pc = 0x102;
    record.data_regs[3][1] = 7;
    record.run.flags[2] = 1;
    record.run.pointers.property_alias_table = 0x4321;
    record.run.filter.capitalise_next = true;
    record.memory = {9, 8, 7, 6};
    record.picture_mode = 1;
    record.status = {'A', 'B'};
    record.lines = {{'x', 10}, {'y', 10}};
    record.partial = {'>'};
    const std::vector<uint8_t> bytes = autosave_encode(record);
    AutosaveRecord back;
    ASSERT_TRUE(autosave_decode(bytes.data(), bytes.size(), &back));
    EXPECT_EQ(autosave_encode(back), bytes);
    EXPECT_EQ(back.run.pointers.property_alias_table, 0x4321);
    EXPECT_TRUE(back.run.filter.capitalise_next);
    for (size_t cut : {size_t{0}, size_t{8}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_FALSE(autosave_decode(bytes.data(), cut, &back)) << "cut at " << cut;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(autosave_decode(longer.data(), longer.size(), &back));
}

// Resuming is offered only for the game the autosave was made with, as that
// file is now, and only from a sound file; the autosave is no save of its own.
TEST_F(AutosaveTest, ResumingIsOfferedOnlyForTheSameGameUnchanged) {
    const std::string tale = game_file("tale.omb", "the tale");
    const std::string other = game_file("other.omb", "another");
    EXPECT_FALSE(autosave_offered(tale.c_str()));
    autosave(tale);
    EXPECT_TRUE(autosave_offered(tale.c_str()));
    EXPECT_FALSE(autosave_offered(other.c_str()));

    // Another game's autosave put in this game's place is not offered either.
    autosave(other);
    fs::copy_file(autosave_path_for(other.c_str()), autosave_path_for(tale.c_str()),
                  fs::copy_options::overwrite_existing);
    EXPECT_FALSE(autosave_offered(tale.c_str()));

    autosave(tale);
    saved_games_set_game(tale.c_str());
    EXPECT_TRUE(saved_games_names(10).empty());

    {
        std::fstream damaged(autosave_path_for(tale.c_str()), std::ios::in | std::ios::out | std::ios::binary);
        damaged.seekp(0);
        damaged.put('X');
    }
    EXPECT_FALSE(autosave_offered(tale.c_str()));

    autosave(tale);
    std::ofstream(tale, std::ios::binary | std::ios::app) << "patched";
    EXPECT_FALSE(autosave_offered(tale.c_str()));
}

}  // namespace
