/*
 * Exercises the save and restore services 244 and 245 and the request service 223 on a small
 * memory image. Inputs go into the D and A registers and into memory. The block transfers answer
 * in the low byte of D7, while 223 shows its effect as text or pictures at the test host. Service
 * 223 depends on D0: the value 2 takes a command code from D5, and the picture cases use D0 as a
 * kind together with A1 and D2. It also needs a marker text in memory, whose address and request
 * base stay cached in game_services until a reset or unload.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hints/hint_tree.h"
#include "service_fixture.h"
#include "support/game_file.h"
#include "support/test_image.h"

namespace {

using ServiceRequestsTest = ServiceFixture;

// Services 244 and 245 leave 0 here for success and 1 for failure.
uint32_t d7() { return vm_read_reg(7, SIZE_BYTE); }

// The copy includes the closing zero byte, so text.size() + 1 bytes must fit between at and the
// end of the image.
void put_text(TestImage& image, uint32_t at, const std::string& text) {
    std::memcpy(&image.bytes[at], text.c_str(), text.size() + 1);
}

TEST_F(ServiceRequestsTest, SaveAndRestoreABlockUnderTheGamesName) {
    TestImage image(3, 0x10000);
    put_text(image, 0x100, "save1");
    for (int i = 0; i < 1000; ++i) image.bytes[0x2000 + i] = static_cast<uint8_t>(i);
    // A0 points at the name, A1 at the block, and D1 holds the length. The restore below relies on
    // the save leaving these registers as they are.
    set_a(0, 0x100);
    set_a(1, 0x2000);
    set_d(1, 1000);
    // D7 starts at 0xFF so that a 0 can only have come from the service.
    set_d(7, 0xFF);
    trap(244);
    EXPECT_EQ(d7(), 0u);
    ASSERT_EQ(test_host.saves.count("save1"), 1u);
    EXPECT_EQ(test_host.saves["save1"].size(), 1000u);
    EXPECT_EQ(test_host.saves["save1"][999], static_cast<uint8_t>(999));

    // The block is wiped so that the bytes checked next must come from the host's copy. Index 999
    // is the last one and holds 999 modulo 256 = 231, which shows that the full length came back.
    std::memset(&image.bytes[0x2000], 0, 1000);
    trap(245);
    EXPECT_EQ(d7(), 0u);
    EXPECT_EQ(image.bytes[0x2000 + 999], static_cast<uint8_t>(999));

    put_text(image, 0x100, "missing");
    trap(245);
    EXPECT_EQ(d7(), 1u);
    test_host.fail_saves = true;
    trap(244);
    EXPECT_EQ(d7(), 1u);
}

TEST_F(ServiceRequestsTest, Version4PassesNoName) {
    TestImage image(4, 0x10000);
    put_text(image, 0x100, "ignored");
    set_a(0, 0x100);
    set_a(1, 0x2000);
    set_d(1, 4);
    trap(244);
    EXPECT_EQ(d7(), 0u);
    EXPECT_EQ(test_host.saves.count(""), 1u) << "the test host files an absent name under \"\"";
}

struct BadTransferCase {
    const char* what;
    uint8_t version;
    uint32_t memory_size;
    uint16_t name_at;  // a name of 300 letters sits at 0x400
    uint16_t block;
    uint16_t length;
};

// 0xF00 + 0x200 ends at 0x1100, past an image of 0x1000 bytes, and 0xFF00 + 0x200 ends at 0x10100,
// past 64 KiB. Cut to 16 bits, that second end would be 0x100 and look valid.
TEST_F(ServiceRequestsTest, NamesAndBlocksOutsideMemoryFailWithoutTheHost) {
    const BadTransferCase cases[] = {
        {"block past a small image", 4, 0x1000, 0, 0xF00, 0x200},
        {"block starting past a small image", 4, 0x1000, 0, 0x2000, 1},
        {"block past 64 KiB", 3, 0x10000, 0x100, 0xFF00, 0x200},
        {"name running off the image", 3, 0x10000, 0xFFFE, 0x2000, 4},
        {"name longer than a path", 3, 0x10000, 0x400, 0x2000, 4},
    };
    for (const auto& c : cases) {
        for (uint8_t number : {244, 245}) {
            test_host_reset();
            TestImage image(c.version, c.memory_size);
            if (c.memory_size > 0x1000) {
                put_text(image, 0x100, "ok");
                put_text(image, 0x400, std::string(300, 'n'));
                // These letters fill the last two bytes of the image, so a name starting at 0xFFFE
                // has no closing zero before memory ends.
                std::memset(&image.bytes[0xFFFE], 'z', 2);
            }
            // Both names already hold a block of ones. A restore that got through would find data
            // to copy, and a save that got through would change what is stored here.
            test_host.saves[""] = std::vector<uint8_t>(0x200, 1);
            test_host.saves["ok"] = std::vector<uint8_t>(0x200, 1);
            set_a(0, c.name_at);
            set_a(1, c.block);
            set_d(1, c.length);
            trap(number);
            EXPECT_EQ(d7(), 1u) << c.what << " service " << int(number);
            EXPECT_EQ(test_host.saves[""], std::vector<uint8_t>(0x200, 1)) << c.what;
            EXPECT_EQ(test_host.saves["ok"], std::vector<uint8_t>(0x200, 1)) << c.what;
            EXPECT_EQ(image.bytes[c.memory_size], 0) << c.what << ": nothing written past the image";
        }
    }
}

class CommandRequestTest : public ServiceRequestsTest {
protected:
    // Variant 1's marker at 500, its flag bytes after it.
    static constexpr uint16_t BASE1 = 65256;

    static void command(uint16_t code) {
        set_d(0, 2);
        set_d(5, code);
        trap(223);
    }
};

struct CommandCase {
    const char* marker;
    uint16_t code;
    const char* printed;
};

// The marker decides what a code means: 310 prints nothing for bank but leads to the hint message
// for cstart. Even a code without output makes the service look up the marker, so its address is
// cached in every row.
TEST_F(CommandRequestTest, CommandCodesByVariant) {
    const CommandCase cases[] = {
        {"bank", 2496, "[This function is not supported.]\n"},
        {"bank", 2502, "[This function is not supported.]\n"},
        {"bank", 2484, "[Hints are not available.]\n"},
        {"bank", 115, "[Hints are not available.]\n"},
        {"bank", 310, ""},
        {"cstart", 310, "[Hints are not available.]\n"},
        {"cstart", 328, "[This function is not supported.]\n"},
        {"ffirst", 2492, "[This function is not supported.]\n"},
        {"griver", 2422, "[Hints are not available.]\n"},
        {"griver", 2480, ""},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(4, 0x1000);
        put_text(image, 500, c.marker);
        command(c.code);
        EXPECT_EQ(test_host.output, c.printed) << c.marker << " " << c.code;
        EXPECT_EQ(game_services.marker_address, 500) << c.marker;
        EXPECT_TRUE(test_host.pictures.empty());
    }
}

TEST_F(CommandRequestTest, VariantIsDetectedOnceUntilUnload) {
    TestImage image(4, 0x1000);
    put_text(image, 500, "cstart");
    // Code 0 prints nothing; the call is there to make the service find the marker and cache what
    // it learned.
    command(0);
    EXPECT_EQ(game_services.request_number_base, BASE1);
    // Moving the marker changes nothing while the cached values stand.
    put_text(image, 500, "xxxxxx");
    put_text(image, 600, "bank");
    // For bank this code prints a message, as the table above shows, so empty output proves that
    // the new text at 600 was not picked up.
    command(2496);
    EXPECT_EQ(test_host.output, "") << "still variant 1";
    EXPECT_EQ(game_services.marker_address, 500);
}

// A hint file that claims more nodes than a tree holds: the game still loads
// and runs, and its hint request finds no hints rather than a half-read tree.
TEST_F(CommandRequestTest, AHintFileOfTooManyNodesLeavesTheGameWithoutHints) {
    struct Case {
        uint16_t nodes;
        bool hints;
    };
    // 261 is 0x0105, so a reader that took only the low byte of the count would see 5 nodes and
    // could accept the file.
    for (const Case c : {Case{1, true}, Case{261, false}, Case{65535, false}}) {
        SCOPED_TRACE(c.nodes);
        test_host_reset();
        GameFile game_bytes;
        game_bytes.code.assign(0x100, 0);
        // The first game's marker, so the hint request knows its command codes.
        std::memcpy(game_bytes.code.data() + 0x40, "bank", 5);
        TempFile game_file(game_bytes.bytes());
        // "OmHt", the claimed node count, then one well-formed hint list.
        std::vector<uint8_t> hint_bytes = {'O', 'm', 'H', 't', static_cast<uint8_t>(c.nodes),
                                           static_cast<uint8_t>(c.nodes >> 8)};
        hint_bytes.insert(hint_bytes.end(), {1, 0, 2, 0, 3, 0, 'h', 'i', 0, 0xFF, 0xFF});
        TempFile hints(hint_bytes, ".hnt");
        ASSERT_EQ(game_load(game_file.path(), nullptr, hints.path()), LOAD_OK);
        EXPECT_EQ(hint_loaded_tree() != nullptr, c.hints);

        // The key is queued first because the command runs to its end inside the trap, with no
        // chance to type later.
        test_host_type("E");
        command(2484);
        EXPECT_EQ(test_host.output.find("[Hints are not available.]\n") != std::string::npos, !c.hints)
            << test_host.output;
        EXPECT_TRUE(vm_is_running());
    }
}

struct PictureCase {
    const char* what;
    uint16_t request;  // D2.w
    uint8_t record_kind;
    uint16_t kind;  // D0.w
    uint32_t record;
    bool shown;
    uint16_t marker_at = 500;
};

// The flag byte lies at marker + request - base, and a nonzero one blocks the picture. BASE1 + 3
// hits a letter of the marker at 503, and BASE1 + 7 hits a zero at 507. 0xFFFE is 278 above the
// base: from 4000 that gives 4278, outside 4096 bytes, and from 3000 it gives 3278, inside. Both
// kinds must be 5 to 9.
TEST_F(CommandRequestTest, PictureRequests) {
    const PictureCase cases[] = {
        {"a fresh request", BASE1 + 7, 5, 9, 0x800, true},
        {"flag byte set (inside the marker)", BASE1 + 3, 5, 9, 0x800, false},
        {"below the base", BASE1 - 1, 5, 9, 0x800, false},
        {"no request", 0xFFFF, 5, 9, 0x800, false},
        {"record kind too small", BASE1 + 7, 4, 9, 0x800, false},
        {"record kind too large", BASE1 + 7, 10, 9, 0x800, false},
        {"request kind too small", BASE1 + 7, 5, 4, 0x800, false},
        {"request kind too large", BASE1 + 7, 5, 10, 0x800, false},
        {"record outside memory", BASE1 + 7, 5, 9, 0x10800, false},
        {"flag byte outside memory", 0xFFFE, 5, 9, 0x800, false, 4000},
        {"flag byte inside memory", 0xFFFE, 5, 9, 0x800, true, 3000},
    };
    for (const auto& c : cases) {
        test_host_reset();
        TestImage image(4, 0x1000);
        put_text(image, c.marker_at, "cstart");
        image.bytes[0x800] = c.record_kind;
        // The full 32 bits of A1 count: 0x10800 is refused, though its low 16 bits alone would
        // name the valid record at 0x800.
        set_a(1, c.record);
        set_d(2, c.request);
        set_d(0, c.kind);
        trap(223);
        if (c.shown) {
            // The host gets the address three bytes into the record, 0x803 for a record at 0x800.
            EXPECT_EQ(test_host.pictures, (std::vector<std::pair<uint32_t, uint8_t>>{{c.record + 3, 2}})) << c.what;
        } else {
            EXPECT_TRUE(test_host.pictures.empty()) << c.what;
        }
        EXPECT_TRUE(test_host.errors.empty()) << c.what << ": plain offsets, no translation";
    }
}

}  // namespace
