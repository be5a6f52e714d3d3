/*
 * Checks how a game file is loaded, refused, restarted and unloaded. Tests describe a file through
 * GameFile, change some of its fields, hand it to load_game_file and then look at the shared
 * globals game, machine and test_host and at the text of game_load_error. A call of game_load with
 * a null path restarts the game already in memory, so it needs an earlier successful load. Because
 * the globals outlive a test, the fixture resets them around each one, and the loops over case
 * tables reset them again for each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "game/file_open.h"
#include "game/image.h"
#include "game/services.h"
#include "game/text.h"
#include "support/game_file.h"
#include "support/test_host.h"
#include "vm/byte_order.h"
#include "vm/machine.h"

namespace {

// SetUp runs once per test and not once per table row, which is why loops call test_host_reset
// themselves. TearDown also runs when an ASSERT leaves a test early, so its state does not reach
// the next test.
class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }
};

struct SizeCase {
    uint8_t version;
    uint32_t code_size;
    uint32_t memory_size;
    bool wraps;  // an address past 64 KiB reaches the image's start without a report
};

// Versions 2 and 3 grow a short image to 65536 bytes, while 4 and 5 keep its own size. The
// 70000-byte row does not wrap for another reason: address 0x10000 lies inside that image and
// holds 0, not the 0x11 of the first byte.
TEST_F(LoaderTest, MemoryIsPaddedForOlderVersionsOnly) {
    const SizeCase cases[] = {
        {2, 40000, 65536, true},
        {4, 40000, 40000, false},
        {3, 65536, 65536, true},
        {3, 70000, 70000, false},
        {5, 40000, 40000, false},  // later versions behave as 4
    };
    for (const auto& c : cases) {
        test_host_reset();
        GameFile file;
        file.version = c.version;
        file.code.assign(c.code_size, 0);
        // The first and last bytes carry different values, so a wrapped address that lands on the
        // start cannot be mistaken for one that lands on the end.
        file.code[0] = 0x11;
        file.code[c.code_size - 1] = 0x22;
        ASSERT_EQ(load_game_file(file), LOAD_OK) << game_load_error();
        EXPECT_EQ(game.memory_size, c.memory_size) << "version " << int(c.version);
        EXPECT_EQ(game.code_size, c.code_size);
        EXPECT_EQ(game.memory[c.code_size - 1], 0x22);
        // Padding exists only where memory outgrew the code, as with 40000 bytes in version 2,
        // where byte 40000 must read 0. In the other rows the sizes are equal and index code_size
        // lies outside the image.
        if (c.memory_size > c.code_size) {
            EXPECT_EQ(game.memory[c.code_size], 0);
        }
        // The translation stands left of && so that an error it reports is already recorded when
        // errors is read. The pointer is dereferenced in every row, so vm_translate has to return
        // something readable for an address outside the image too.
        EXPECT_EQ(*vm_translate(0x10000) == 0x11 && test_host.errors.empty(), c.wraps)
            << "version " << int(c.version) << " code size " << c.code_size;
    }
}

TEST_F(LoaderTest, MachineStartsAsANewGame) {
    // The line-F address, register 3 and the Z flag are made dirty first, so the checks below show
    // which of them loading clears and which it leaves.
    machine.line_f_call_address = 0x1234;
    vm_write_reg(3, SIZE_LONG, 99);
    machine.flag_z = FLAG_SET;
    GameFile file;
    file.undo_checkpoint_pc = 0x40;
    ASSERT_EQ(load_game_file(file), LOAD_OK);
    // Register 15 is left out of the loop because it starts at 0xFFFE instead of 0.
    for (uint32_t r = 0; r < 15; ++r) EXPECT_EQ(vm_read_reg(r, SIZE_LONG), 0u) << "register " << r;
    EXPECT_EQ(vm_read_reg(15, SIZE_LONG), 0xFFFEu);
    EXPECT_EQ(machine.pc, 0u);
    EXPECT_EQ(machine.flag_z, FLAG_CLEAR);
    EXPECT_EQ(machine.instruction_count, 0u);
    EXPECT_EQ(vm_is_running(), 1);
    EXPECT_EQ(machine.line_f_call_address, 0x1234) << "line-F fields survive loading";
    EXPECT_EQ(game.undo_checkpoint_pc, 0x40u);
    EXPECT_FALSE(game.undo_available);
    EXPECT_FALSE(game.snapshot_taken);
    EXPECT_STREQ(game_load_error(), "");
}

// The file's undo size is 0 here, and the loader turns that into 8. Bytes 7 and 8 lie on either
// side of that limit, so together they pin it down exactly.
TEST_F(LoaderTest, UndoSizeZeroMeansEightBytes) {
    GameFile file;
    file.code[7] = 0x77;
    file.code[8] = 0x88;
    ASSERT_EQ(load_game_file(file), LOAD_OK);
    EXPECT_EQ(game.undo_size, 8u);
    EXPECT_EQ(game.restart_copy[7], 0x77);
    // The restart copy holds exactly eight bytes: a restart leaves byte 8 alone.
    game.memory[7] = 0;
    // Byte 8 was 0x88 in the file, so finding 0 after the restart proves that it was not copied
    // back.
    game.memory[8] = 0;
    EXPECT_EQ(game_load(nullptr, nullptr, nullptr), LOAD_OK);
    EXPECT_EQ(game.memory[7], 0x77);
    EXPECT_EQ(game.memory[8], 0);
}

// split tells whether bank 1 needs a second block. The first block holds 65280 bytes, so 65281 is
// the smallest size that does.
struct BankCase {
    uint32_t string1_size;
    bool split;
};

// Text positions run through bank 1 and straight on into bank 2, whether or not bank 1 is split.
// With 65281 bytes, position 65280 is the only byte of the second block and position 65281 is the
// first byte of bank 2.
TEST_F(LoaderTest, TextBanksFormOnePositionSpace) {
    for (const auto& c : {BankCase{65280, false}, BankCase{65281, true}}) {
        test_host_reset();
        GameFile file;
        file.bank1.assign(c.string1_size, 0);
        // Neighbouring positions differ by 7, so a lookup that is off by one shows up. Position
        // 65279, for example, holds 65279 * 7 cut to one byte, which is 0xF9.
        for (uint32_t i = 0; i < c.string1_size; ++i) file.bank1[i] = static_cast<uint8_t>(i * 7);
        file.bank2.assign(300, 0xB2);
        ASSERT_EQ(load_game_file(file), LOAD_OK) << game_load_error();
        EXPECT_EQ(game.string_bank1_second != nullptr, c.split);
        EXPECT_EQ(text_byte(game_text(), 65279), static_cast<uint8_t>(65279 * 7));
        EXPECT_EQ(text_byte(game_text(), c.string1_size - 1), static_cast<uint8_t>((c.string1_size - 1) * 7));
        EXPECT_EQ(text_byte(game_text(), c.string1_size), 0xB2);
        // Bank 2 has 300 bytes, so 299 reaches its last one and 300 is the first position with no
        // text behind it, which must read as 0.
        EXPECT_EQ(text_byte(game_text(), c.string1_size + 299), 0xB2);
        EXPECT_EQ(text_byte(game_text(), c.string1_size + 300), 0) << "past the text data";
        EXPECT_EQ(game.decode_table, game.string_bank2) << "offset equal to bank 1's size: start of bank 2";
    }
}

// The offset counts from the start of bank 1, and the room ends with the block in which the table
// starts. Offset 65380 is 100 bytes into a second block of 400, which leaves 300. Offset 10 in the
// first block leaves 65280 - 10 = 65270.
TEST_F(LoaderTest, DecodeTableIsFoundInTheBlockWhereItStarts) {
    GameFile file;
    file.bank1.assign(65280 + 400, 0);
    file.bank1[65280 + 100] = 0x5A;
    file.decode_table_offset = 65280 + 100;
    ASSERT_EQ(load_game_file(file), LOAD_OK) << game_load_error();
    EXPECT_EQ(game.decode_table, game.string_bank1_second + 100);
    EXPECT_EQ(game.decode_table[0], 0x5A);
    EXPECT_EQ(game.decode_table_room, 300u);

    test_host_reset();
    file.decode_table_offset = 10;
    ASSERT_EQ(load_game_file(file), LOAD_OK);
    EXPECT_EQ(game.decode_table, game.string_bank1_first + 10);
    EXPECT_EQ(game.decode_table_room, 65270u);
}

// spoil edits a file that would otherwise load. keeps_previous_game separates two outcomes: a
// refusal based on the header or on sizes that do not fit leaves the old game in memory, while a
// part that turns out to be truncated leaves no game at all.
struct RefusalCase {
    const char* what;
    std::function<void(GameFile&)> spoil;
    const char* reason;
    bool keeps_previous_game;
};

TEST_F(LoaderTest, RefusesFilesWhoseSizesDoNotFit) {
    // The default file has 256 bytes of code and a 258-byte bank 2, which explains the figures in
    // the messages: 256 + 258 = 514 bytes remain after the header, and a claim of 0x80000000 bytes
    // of code gives 2147483648 + 42 + 258 = 2147483948.
    const RefusalCase cases[] = {
        {"empty file", [](GameFile& f) { f.cut = f.bytes().size(); },
         "not a game file (shorter than its 42-byte header)", true},
        {"short header", [](GameFile& f) { f.cut = f.bytes().size() - 41; },
         "not a game file (shorter than its 42-byte header)", true},
        {"magic", [](GameFile& f) { f.magic = "OmGb"; }, "not a game file (magic is not OmGa)", true},
        {"header size 40", [](GameFile& f) { f.header_size = 40; }, "not a game file (header size is 40, not 42)",
         true},
        {"undo larger than memory", [](GameFile& f) { f.undo_size = 0x101; },
         "sizes do not fit: undo size 257 is larger than the 256-byte memory", true},
        {"table head past bank 2", [](GameFile& f) { f.bank2.resize(257); },
         "sizes do not fit: the decode table at 0 does not lie inside its text block", true},
        {"table beyond the text data", [](GameFile& f) { f.decode_table_offset = 5000; },
         "sizes do not fit: the decode table at 5000 does not lie inside its text block", true},
        {"table across bank 1's two blocks",
         [](GameFile& f) {
             // Bank 1 has 300 bytes beyond its first block, but a table at 65180 finds only 100
             // bytes before that block ends at 65280. The table's head must lie whole within one
             // block, so the bytes of the second do not count.
             f.bank1.assign(65280 + 300, 0);
             f.decode_table_offset = 65280 - 100;
         },
         "sizes do not fit: the decode table at 65180 does not lie inside its text block", true},
        {"memory image cut", [](GameFile& f) { f.code_size = 0x10000; },
         "truncated: memory image needs 65536 bytes, 514 remain", false},
        {"larger than any game", [](GameFile& f) { f.code_size = 0x80000000; },
         "game too large (2147483948 bytes; the limit is 16777216)", true},
        {"text bank 2 cut", [](GameFile& f) { f.cut = 58; }, "truncated: text bank 2 needs 258 bytes, 200 remain",
         false},
        {"dictionary cut",
         [](GameFile& f) {
             // The cut takes bytes from the end of the file, where the dictionary lies: 10 - 4
             // leaves the 6 named in the message.
             f.dictionary.assign(10, 0x81);
             f.cut = 4;
         },
         "truncated: dictionary needs 10 bytes, 6 remain", false},
    };
    for (const auto& c : cases) {
        test_host_reset();
        // A good game is loaded first and marked with 0x42 at address 0, so that the checks can
        // tell an untouched old game from one that was cleared or replaced.
        GameFile previous;
        previous.code[0] = 0x42;
        ASSERT_EQ(load_game_file(previous), LOAD_OK);
        const uint8_t* old_memory = game.memory;

        GameFile bad;
        c.spoil(bad);
        EXPECT_EQ(load_game_file(bad), LOAD_FAILED) << c.what;
        EXPECT_STREQ(game_load_error(), c.reason) << c.what;
        // A refusal stops the machine even when the old game's memory survives, so a caller cannot
        // simply carry on with the previous game.
        EXPECT_EQ(vm_is_running(), 0) << c.what;
        if (c.keeps_previous_game) {
            EXPECT_EQ(game.memory, old_memory) << c.what;
            EXPECT_EQ(game.memory[0], 0x42) << c.what;
        } else {
            EXPECT_EQ(game.memory, nullptr) << c.what;
            EXPECT_EQ(game.restart_copy, nullptr) << c.what;
        }
    }
}

// The words after the colon are the system's own text for a file that does not exist. As with
// refusals by header, the old game stays in memory but is no longer running.
TEST_F(LoaderTest, MissingFileIsRefusedWithTheSystemsReason) {
    GameFile previous;
    ASSERT_EQ(load_game_file(previous), LOAD_OK);
    EXPECT_EQ(game_load("/nonexistent/folder/game.omb", nullptr, nullptr), LOAD_FAILED);
    EXPECT_STREQ(game_load_error(), "cannot open: No such file or directory");
    EXPECT_NE(game.memory, nullptr);
    EXPECT_EQ(vm_is_running(), 0);
}

// Only the game file decides the result: both side files are named but absent, and the game still
// loads and runs.
TEST_F(LoaderTest, MissingPictureAndHintFilesStillLoad) {
    GameFile file;
    TempFile temp(file.bytes());
    EXPECT_EQ(game_load(temp.path(), "/nonexistent/game.gfx", "/nonexistent/game.hnt"), LOAD_OK);
    EXPECT_EQ(vm_is_running(), 1);
}

// The undo size bounds what a restart puts back. With 16, bytes 0 to 15 come from the restart
// copy, while byte 16 keeps the 0x99 written during play. Registers, program counter and undo
// flags start afresh.
TEST_F(LoaderTest, RestartRestoresOnlyTheChangeableState) {
    GameFile file;
    file.undo_size = 16;
    file.code[3] = 0x33;
    ASSERT_EQ(load_game_file(file), LOAD_OK);
    game.memory[3] = 0;
    game.memory[16] = 0x99;  // beyond the undo size: the game's own, survives
    game.undo_available = game.snapshot_taken = true;
    vm_write_reg(2, SIZE_LONG, 7);
    machine.pc = 0x80;
    vm_stop();

    EXPECT_EQ(game_load(nullptr, "ignored", "ignored"), LOAD_OK);
    EXPECT_EQ(game.memory[3], 0x33);
    EXPECT_EQ(game.memory[16], 0x99);
    EXPECT_FALSE(game.undo_available);
    EXPECT_FALSE(game.snapshot_taken);
    EXPECT_EQ(vm_read_reg(2, SIZE_LONG), 0u);
    EXPECT_EQ(machine.pc, 0u);
    EXPECT_EQ(vm_is_running(), 1);
    // The load and the restart together hand the host exactly one picture, the pair 0 and 0. A
    // restart that fails, as in the next test, hands it none.
    ASSERT_EQ(test_host.pictures.size(), 1u);
    EXPECT_EQ(test_host.pictures[0], std::make_pair(0u, uint8_t{0}));
}

TEST_F(LoaderTest, RestartWithoutAGameFails) {
    // running is set by hand so that the 0 seen afterwards must come from the failed restart and
    // not from the reset in SetUp.
    machine.running = 1;
    EXPECT_EQ(game_load(nullptr, nullptr, nullptr), LOAD_FAILED);
    EXPECT_EQ(vm_is_running(), 0);
    EXPECT_STREQ(game_load_error(), "no game is loaded");
    EXPECT_TRUE(test_host.pictures.empty());
}

// Unloading drops what was learned from this game's memory, the marker address and the request
// base, because the next game may keep its marker elsewhere. The fields set here before the call
// show which values are cleared and which outlive the game.
TEST_F(LoaderTest, UnloadForgetsTheGameAndTheCachedMarker) {
    GameFile file;
    ASSERT_EQ(load_game_file(file), LOAD_OK);
    game_services.marker_address = 500;
    game_services.request_number_base = 65256;
    game_services.property_table_base = 0x100;
    game_filter.last_char = 'x';
    game_filter.capitalise_next = true;
    game_unload();
    EXPECT_EQ(game.memory, nullptr);
    EXPECT_EQ(game.restart_copy, nullptr);
    EXPECT_EQ(game_services.marker_address, 0);
    EXPECT_EQ(game_services.request_number_base, 0);
    EXPECT_EQ(game_services.property_table_base, 0x100) << "kept across games";
    EXPECT_EQ(game_filter.last_char, 0);
    EXPECT_TRUE(game_filter.capitalise_next) << "the rest of the filter persists";
    game_unload();  // nothing loaded: harmless
    EXPECT_EQ(game.memory, nullptr);
}

TEST_F(LoaderTest, SpareBytesFollowTheImage) {
    // A long read at the last byte of a version-4 image stays in the allocation.
    GameFile file;
    file.code.assign(0x100, 0xEE);
    ASSERT_EQ(load_game_file(file), LOAD_OK);
    // The read starts at the last of 256 bytes and takes 0xEE plus three bytes beyond the image.
    // Those must exist and be 0, which gives 0xEE000000.
    EXPECT_EQ(read_be32(vm_translate(0xFF)), 0xEE000000u);
}

// Header fields at their extremes: each is refused before anything is
// allocated for it, or loads into a game that stays inside its buffers when
// the services use what the header said.
constexpr uint32_t MAX32 = 0xFFFFFFFF;

struct HeaderCase {
    const char* name;
    std::function<void(GameFile&)> change;
    uint8_t result;
    const char* reason;  // the start of game_load_error() after a refusal
};

// The default file has 514 bytes after its header, so a code size of 0x100 + 258 + 1 asks for one
// too many. An undo size of 0x100 equals the memory and is the largest that fits. Empty code loads
// under version 0, where padding supplies the memory, but leaves version 4 without room for the
// 8-byte undo block.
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
         // The total has to be summed in more than 32 bits. Four sizes of 2^32 - 1 plus the
         // 42-byte header would wrap to 38, which is far below the limit.
         f.code_size = f.string1_size = f.string2_size = f.dictionary_size = MAX32;
         f.decode_table_offset = f.undo_size = f.undo_checkpoint_pc = MAX32;
     },
     LOAD_FAILED, "game too large"},
    {"every field 0", [](GameFile& f) {
         // Version 0 pads the empty code, so the undo block fits. It is the empty bank 2 that
         // leaves no room for the decode table.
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
        // The handler takes the service number from opcode_low, so it must be written before the
        // call.
        machine.opcode_low = number;
        game_service_trap();
    };
    // The string numbers cover both ends of the 16-bit range; 0xFFFF asks for far more strings
    // than the small default text bank could hold.
    for (uint16_t string : {0, 1, 0xFFFF}) {
        vm_write_reg(0, SIZE_WORD, string);
        machine.flag_c = FLAG_CLEAR;
        trap(248);  // print compressed text
    }
    // The line must be waiting at the host before service 225 asks for input.
    test_host_type("look");
    // Register 9 is A1. Pointing it at memory_size - 1 leaves one byte of room, fewer than the
    // four letters typed.
    vm_write_reg(9, SIZE_LONG, game.memory_size - 1);
    trap(225);  // line input into the last byte of memory
    game_undo_snapshot();  // two turns, so the first can be undone
    game_undo_snapshot();
    EXPECT_TRUE(game_undo());
    vm_write_reg(0, SIZE_WORD, 2);
    vm_write_reg(5, SIZE_WORD, 2484);
    trap(223);  // a hint request: finds the marker or not, and has no hints
    // The restart comes last because the caller then compares the restored bytes and expects a
    // running machine.
    trap(238);  // restart
}

TEST_F(LoaderTest, ExtremeHeaderFieldsAreRefusedOrStayInsideTheGame) {
    for (const HeaderCase& c : HEADER_CASES) {
        SCOPED_TRACE(c.name);
        test_host_reset();
        GameFile file;
        // The marks go in before the change, since some rows empty the code and index 0 would then
        // no longer exist.
        file.code[0] = 0x4E;
        file.code[0xFF] = 0x75;
        c.change(file);
        ASSERT_EQ(load_game_file(file), c.result) << game_load_error();
        // rfind with position 0 matches only at the start of the text, so the figures that follow
        // the reason are not compared.
        EXPECT_EQ(std::string(game_load_error()).rfind(c.reason, 0), 0u) << game_load_error();
        if (c.result == LOAD_FAILED) {
            EXPECT_EQ(game.storage, nullptr);
            EXPECT_FALSE(vm_is_running());
            continue;
        }
        // This copy has to be taken before the services run, because they write into the game's
        // memory.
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
TEST_F(LoaderTest, HugeClaimsNeverReachTheAllocator) {
    GameFile file;
    file.version = 4;
    // Each of the three sizes claims almost 4 GiB, while the file still holds only its few hundred
    // default bytes.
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
TEST_F(LoaderTest, GamesBeyondTheLimitAreRefusedBeforeAnyAllocation) {
    GameFile file;
    file.code_size = 0x40000000;
    // The undo size equals the claimed memory, which is allowed, so the size limit is the only
    // ground for refusal. The total in the message is 0x40000000 + 42 + 258 = 1073742124.
    file.undo_size = 0x40000000;
    std::vector<uint8_t> header = file.bytes();
    header.resize(GAME_HEADER_SIZE);
    const char* expected = "game too large (1073742124 bytes; the limit is 16777216)";
    {
        const std::string path = testing::TempDir() + "ombrice-sparse-game.omb";
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, header.data(), header.size()), static_cast<ssize_t>(header.size()));
        // The file is stretched to 0x50000000 bytes, more than the claimed total, so it cannot be
        // refused as truncated.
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
    // With the write end closed, a reader meets the end of the data after 42 bytes instead of
    // waiting for more. The header is short enough for the pipe to take it before anyone reads.
    close(ends[1]);
    // game_load takes a path, and this one names the open read end, so ends[0] may be closed only
    // after the load.
    const std::string pipe_path = "/dev/fd/" + std::to_string(ends[0]);
    EXPECT_EQ(game_load(pipe_path.c_str(), nullptr, nullptr), LOAD_FAILED);
    EXPECT_STREQ(game_load_error(), expected);
    EXPECT_EQ(game.storage, nullptr);
    close(ends[0]);
}

}  // namespace
