// A version-4 game beside a hint file that claims 65535 nodes: the game loads
// and runs, and its hint request finds no hints rather than a half-read tree.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_file.h"
#include "game/image.h"
#include "game/services.h"
#include "hints/hint_tree.h"
#include "support/test_host.h"
#include "vm/machine.h"

namespace {

class HostileHintFileTest : public ::testing::Test {
protected:
    void SetUp() override { test_host_reset(); }
    void TearDown() override { test_host_reset(); }
};

// "OmHt", the claimed node count, then one well-formed hint list.
std::vector<uint8_t> hint_file_claiming(uint16_t nodes) {
    std::vector<uint8_t> bytes = {'O', 'm', 'H', 't', static_cast<uint8_t>(nodes), static_cast<uint8_t>(nodes >> 8)};
    const uint8_t list[] = {1, 0, 2, 0, 3, 0, 'h', 'i', 0, 0xFF, 0xFF};
    bytes.insert(bytes.end(), std::begin(list), std::end(list));
    return bytes;
}

TEST_F(HostileHintFileTest, ANodeCountPastTheTreeLeavesTheGameWithoutHints) {
    struct Case {
        uint16_t nodes;
        bool hints;
    };
    for (const Case c : {Case{1, true}, Case{261, false}, Case{65535, false}}) {
        SCOPED_TRACE(c.nodes);
        test_host_reset();
        GameFile game_bytes;
        game_bytes.code.assign(0x100, 0);
        // The first game's marker, so the hint request knows its command codes.
        std::memcpy(game_bytes.code.data() + 0x40, "bank", 5);
        TempFile game_file(game_bytes.bytes());
        TempFile hints(hint_file_claiming(c.nodes), ".hnt");
        ASSERT_EQ(game_load(game_file.path(), nullptr, hints.path()), LOAD_OK);
        EXPECT_EQ(hint_loaded_tree() != nullptr, c.hints);

        test_host_type("E");
        machine.opcode_low = 223;
        vm_write_reg(0, SIZE_WORD, 2);
        vm_write_reg(5, SIZE_WORD, 2484);
        game_service_trap();
        EXPECT_EQ(test_host.output.find("[Hints are not available.]\n") != std::string::npos, !c.hints)
            << test_host.output;
        EXPECT_TRUE(vm_is_running());
    }
}

// A FIFO where the hint file would be would hold the player for ever; it is
// passed over as a missing file is, without a word.
TEST_F(HostileHintFileTest, AFifoAsTheHintFileGivesNoHints) {
    const std::string fifo = testing::TempDir() + "ombrice-fifo.hnt";
    unlink(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    hint_load_file(fifo.c_str());
    EXPECT_EQ(hint_loaded_tree(), nullptr);
    unlink(fifo.c_str());
}

}  // namespace
