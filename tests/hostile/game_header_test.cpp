// Game files whose header fields sit at their extremes: each is refused before
// anything is allocated for it, or loads into a game that stays inside its
// buffers when the services use what the header said.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "game/file_open.h"
#include "game/game_file.h"
#include "game/image.h"
#include "game/services.h"
#include "support/test_host.h"
#include "vm/machine.h"

namespace {

class HostileHeaderTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }
};

constexpr uint32_t MAX32 = 0xFFFFFFFF;

struct HeaderCase {
    const char* name;
    std::function<void(GameFile&)> change;
    uint8_t result;
    const char* reason;  // the start of game_load_error() after a refusal
};

const HeaderCase HEADER_CASES[] = {
    {"magic of zero bytes", [](GameFile& f) { f.magic = std::string(4, '\0'); }, LOAD_FAILED, "not a game file"},
    {"header size 0", [](GameFile& f) { f.header_size = 0; }, LOAD_FAILED, "not a game file"},
    {"header size 41", [](GameFile& f) { f.header_size = 41; }, LOAD_FAILED, "not a game file"},
    {"header size 43", [](GameFile& f) { f.header_size = 43; }, LOAD_FAILED, "not a game file"},
    {"header size 2^32-1", [](GameFile& f) { f.header_size = MAX32; }, LOAD_FAILED, "not a game file"},
    {"version 0", [](GameFile& f) { f.version = 0; }, LOAD_OK, ""},
    {"version 5", [](GameFile& f) { f.version = 5; }, LOAD_OK, ""},
    {"version 255", [](GameFile& f) { f.version = 255; }, LOAD_OK, ""},
    {"code size 0, version 0 (padded)", [](GameFile& f) { f.version = 0; f.code.clear(); }, LOAD_OK, ""},
    {"code size 0, version 4 (no room for the undo block)", [](GameFile& f) { f.code.clear(); }, LOAD_FAILED,
     "sizes do not fit"},
    {"code size 2^32-1", [](GameFile& f) { f.code_size = MAX32; }, LOAD_FAILED, "game too large"},
    {"code size one past the file", [](GameFile& f) { f.code_size = 0x100 + 258 + 1; }, LOAD_FAILED,
     "truncated"},
    {"code size just past the limit", [](GameFile& f) { f.code_size = FILE_PART_LIMIT; }, LOAD_FAILED,
     "game too large ("},
    {"bank 1 size 2^32-1", [](GameFile& f) { f.string1_size = MAX32; f.decode_table_offset = 0; },
     LOAD_FAILED, "game too large"},
    {"bank 2 size 2^32-1", [](GameFile& f) { f.string2_size = MAX32; }, LOAD_FAILED, "game too large"},
    {"bank 2 size 0 (no room for the table)", [](GameFile& f) { f.bank2.clear(); }, LOAD_FAILED,
     "sizes do not fit"},
    {"dictionary size 2^32-1", [](GameFile& f) { f.dictionary_size = MAX32; }, LOAD_FAILED, "game too large"},
    {"decode table at 2^32-1", [](GameFile& f) { f.decode_table_offset = MAX32; }, LOAD_FAILED,
     "sizes do not fit"},
    {"decode table one byte too late", [](GameFile& f) { f.decode_table_offset = 1; }, LOAD_FAILED,
     "sizes do not fit"},
    {"undo size 2^32-1", [](GameFile& f) { f.undo_size = MAX32; }, LOAD_FAILED, "sizes do not fit"},
    {"undo size one past memory", [](GameFile& f) { f.undo_size = 0x101; }, LOAD_FAILED, "sizes do not fit"},
    {"undo size all of memory", [](GameFile& f) { f.undo_size = 0x100; }, LOAD_OK, ""},
    {"checkpoint at 2^32-1", [](GameFile& f) { f.undo_checkpoint_pc = MAX32; }, LOAD_OK, ""},
    {"every size field 2^32-1",
     [](GameFile& f) {
         f.code_size = f.string1_size = f.string2_size = f.dictionary_size = MAX32;
         f.decode_table_offset = f.undo_size = f.undo_checkpoint_pc = MAX32;
     },
     LOAD_FAILED, "game too large"},
    {"every field 0", [](GameFile& f) {
         f.version = 0;
         f.code.clear();
         f.bank2.clear();
         f.decode_table_offset = 0;
     },
     LOAD_FAILED, "sizes do not fit"},
};

// What a running game can make of the header's numbers through the services.
void use_the_game() {
    auto trap = [](uint8_t number) {
        machine.opcode_low = number;
        game_service_trap();
    };
    for (uint16_t string : {0, 1, 0xFFFF}) {
        vm_write_reg(0, SIZE_WORD, string);
        machine.flag_c = FLAG_CLEAR;
        trap(248);  // print compressed text
    }
    test_host_type("look");
    vm_write_reg(9, SIZE_LONG, game.memory_size - 1);
    trap(225);  // line input into the last byte of memory
    game_undo_snapshot();  // two turns, so the first can be undone
    game_undo_snapshot();
    EXPECT_TRUE(game_undo());
    vm_write_reg(0, SIZE_WORD, 2);
    vm_write_reg(5, SIZE_WORD, 2484);
    trap(223);  // a hint request: finds the marker or not, and has no hints
    trap(238);  // restart
}

TEST_F(HostileHeaderTest, ExtremeFieldsAreRefusedOrStayInsideTheGame) {
    for (const HeaderCase& c : HEADER_CASES) {
        SCOPED_TRACE(c.name);
        test_host_reset();
        GameFile file;
        file.code[0] = 0x4E;
        file.code[0xFF] = 0x75;
        c.change(file);
        ASSERT_EQ(load_game_file(file), c.result) << game_load_error();
        EXPECT_EQ(std::string(game_load_error()).rfind(c.reason, 0), 0u) << game_load_error();
        if (c.result == LOAD_FAILED) {
            EXPECT_EQ(game.storage, nullptr);
            EXPECT_FALSE(vm_is_running());
            continue;
        }
        std::vector<uint8_t> start(game.memory, game.memory + game.code_size);
        use_the_game();
        EXPECT_TRUE(vm_is_running());
        // The restart puts back exactly the bytes the file gave the changeable state.
        uint32_t restored = std::min(game.undo_size, game.code_size);
        EXPECT_TRUE(std::equal(start.begin(), start.begin() + restored, game.memory));
    }
}

// A file can claim more than the machine could allocate; the claim is refused
// on the file's own size, so nothing is allocated for it.
TEST_F(HostileHeaderTest, HugeClaimsNeverReachTheAllocator) {
    GameFile file;
    file.version = 4;
    file.code_size = 0xFFFFFFF0;
    file.string1_size = 0xFFFFFFF0;
    file.dictionary_size = 0xFFFFFFF0;
    file.decode_table_offset = 0xFFFFFFF0u + 0xFFFFFFF0u;  // wraps into bank 2 of the claim
    EXPECT_EQ(load_game_file(file), LOAD_FAILED);
    EXPECT_EQ(game.storage, nullptr);
}

// A game larger than the limit is refused on its header alone, also when the
// file does hold every byte (a sparse file costs its maker nothing) and when it
// comes through a pipe, whose size nobody can know before reading it.
TEST_F(HostileHeaderTest, GamesBeyondTheLimitAreRefusedBeforeAnyAllocation) {
    GameFile file;
    file.code_size = 0x40000000;
    file.undo_size = 0x40000000;
    std::vector<uint8_t> header = file.bytes();
    header.resize(GAME_HEADER_SIZE);
    const char* expected = "game too large (1073742124 bytes; the limit is 16777216)";
    {
        const std::string path = testing::TempDir() + "ombrice-sparse-game.omb";
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, header.data(), header.size()), static_cast<ssize_t>(header.size()));
        ASSERT_EQ(ftruncate(fd, 0x50000000), 0);
        close(fd);
        EXPECT_EQ(game_load(path.c_str(), nullptr, nullptr), LOAD_FAILED);
        EXPECT_STREQ(game_load_error(), expected);
        EXPECT_EQ(game.storage, nullptr);
        unlink(path.c_str());
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], header.data(), header.size()), static_cast<ssize_t>(header.size()));
    close(ends[1]);
    const std::string pipe_path = "/dev/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(game_load(pipe_path.c_str(), nullptr, nullptr), LOAD_FAILED);
    EXPECT_STREQ(game_load_error(), expected);
    EXPECT_EQ(game.storage, nullptr);
    close(ends[0]);
}

}  // namespace
