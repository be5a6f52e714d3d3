// The inspector on damaged game files: whatever the bytes say, every read
// stays inside the file (the sanitizer build checks that) and a broken file
// is reported, never passed as sound.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "tools/game_info.h"
#include "vm/byte_order.h"

namespace {

std::vector<uint8_t> sample_game() {
    std::ifstream in(std::filesystem::path(SAMPLE_BUILD_DIR) / "sample.omb", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    return std::vector<uint8_t>(text.begin(), text.end());
}

struct NullOutput {
    std::FILE* file = std::fopen("/dev/null", "w");
    ~NullOutput() { std::fclose(file); }
};

TEST(GameInfo, DamagedFilesStayInsideTheirBytes) {
    const std::vector<uint8_t> good = sample_game();
    ASSERT_GT(good.size(), 42u);
    uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    NullOutput out;
    GameInfoOptions everything;
    everything.list_strings = true;
    everything.list_dictionary = true;
    everything.has_adjective_address = true;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> bad = good;
        // Damage the sections after the header, and now and then a size or the table offset.
        for (int i = 0; i < 8; ++i) bad[42 + random() % (bad.size() - 42)] = static_cast<uint8_t>(random());
        if (round % 3 == 0) write_be32(&bad[30], random() % (bad.size() + 64));
        if (round % 5 == 0) bad.resize(42 + random() % (bad.size() - 42));
        everything.adjective_address = random() % 0x200;
        info_game("damaged.omb", bad.data(), bad.size(), everything, out.file);
        info_game("damaged.omb", bad.data(), bad.size(), GameInfoOptions{}, out.file);
    }
}

TEST(GameInfo, ATableOutsideTheTextIsBadInput) {
    std::vector<uint8_t> bad = sample_game();
    write_be32(&bad[30], 0x7FFFFFFF);
    NullOutput out;
    EXPECT_EQ(info_game("bad.omb", bad.data(), bad.size(), GameInfoOptions{}, out.file), 1);
    GameInfoOptions strings;
    strings.list_strings = true;
    EXPECT_EQ(info_game("bad.omb", bad.data(), bad.size(), strings, out.file), 1);
}

}  // namespace
