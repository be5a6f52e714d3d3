// Runs every single-instruction vector in vectors/*.jsonl: a 16 MiB version-4
// image holding only the listed bytes, registers, pc and flags from `initial`,
// one vm_step, then every field of `expected` compared (except `ignore`).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_host.h"
#include "support/test_image.h"
#include "vm/byte_order.h"

namespace {

using nlohmann::json;

constexpr uint32_t IMAGE_SIZE = 0x1000000;

// Vectors whose expected result is not what this machine defines; the machine
// is right and the vector is skipped. Name, then why.
const std::map<std::string, const char*> SKIPPED = {
};

std::vector<std::string> family_names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(CONFORMANCE_VECTORS)) {
        if (entry.path().extension() == ".jsonl") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string hex(uint64_t value) {
    std::ostringstream out;
    out << "0x" << std::hex << value;
    return out.str();
}

// One image for all vectors: allocating and clearing 16 MiB per vector would
// take minutes, so each vector clears only the bytes it named.
TestImage& shared_image() {
    static std::unique_ptr<TestImage> image;
    if (!image) {
        test_host_reset();
        image = std::make_unique<TestImage>(4, IMAGE_SIZE);
    }
    return *image;
}

void load_state(const json& state, TestImage& image) {
    for (int n = 0; n < 8; ++n) {
        write_be32(machine.data_regs[n], state["d"][n].get<uint32_t>());
        write_be32(machine.address_regs[n], state["a"][n].get<uint32_t>());
    }
    machine.pc = state["pc"].get<uint32_t>();
    const json& flags = state["flags"];
    machine.flag_c = flags["c"].get<int>() ? FLAG_SET : FLAG_CLEAR;
    machine.flag_v = flags["v"].get<int>() ? FLAG_SET : FLAG_CLEAR;
    machine.flag_z = flags["z"].get<int>() ? FLAG_SET : FLAG_CLEAR;
    machine.flag_n = flags["n"].get<int>() ? FLAG_SET : FLAG_CLEAR;
    for (const json& byte : state["ram"]) image.bytes[byte[0].get<uint32_t>()] = byte[1].get<uint8_t>();
}

// Every differing field with both values, or an empty text when all agree.
std::string differences(const json& expected, const std::vector<std::string>& ignore, const TestImage& image) {
    std::ostringstream out;
    auto ignored = [&](const std::string& field) {
        return std::find(ignore.begin(), ignore.end(), field) != ignore.end();
    };
    auto compare = [&](const std::string& field, uint64_t want, uint64_t got) {
        if (!ignored(field) && want != got) out << "  " << field << ": expected " << hex(want) << ", got " << hex(got) << "\n";
    };
    for (int n = 0; n < 8; ++n) {
        compare("d" + std::to_string(n), expected["d"][n].get<uint32_t>(), read_be32(machine.data_regs[n]));
        compare("a" + std::to_string(n), expected["a"][n].get<uint32_t>(), read_be32(machine.address_regs[n]));
    }
    compare("pc", expected["pc"].get<uint32_t>(), machine.pc);
    const json& flags = expected["flags"];
    compare("c", flags["c"].get<int>() ? FLAG_SET : FLAG_CLEAR, machine.flag_c);
    compare("v", flags["v"].get<int>() ? FLAG_SET : FLAG_CLEAR, machine.flag_v);
    compare("z", flags["z"].get<int>() ? FLAG_SET : FLAG_CLEAR, machine.flag_z);
    compare("n", flags["n"].get<int>() ? FLAG_SET : FLAG_CLEAR, machine.flag_n);
    if (!ignored("ram")) {
        for (const json& byte : expected["ram"]) {
            const uint32_t address = byte[0].get<uint32_t>();
            compare("ram[" + hex(address) + "]", byte[1].get<uint8_t>(), image.bytes[address]);
        }
    }
    // Messages are no field of a vector (LEA of an address past the image reports
    // one, as every decode of such an address does); they only help explain.
    if (out.tellp() > 0) {
        for (const std::string& error : test_host.errors) out << "  reported: " << error << "\n";
    }
    return out.str();
}

void clear_bytes(const json& vector, TestImage& image) {
    for (const char* side : {"initial", "expected"}) {
        for (const json& byte : vector[side]["ram"]) image.bytes[byte[0].get<uint32_t>()] = 0;
    }
}

class ConformanceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ConformanceTest, EveryVectorOfTheFamily) {
    TestImage& image = shared_image();
    std::ifstream file(std::string(CONFORMANCE_VECTORS) + "/" + GetParam() + ".jsonl");
    ASSERT_TRUE(file) << "cannot read the vectors of " << GetParam();
    int passed = 0;
    int skipped = 0;
    int failed = 0;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        const json vector = json::parse(line);
        const std::string name = vector["name"].get<std::string>();
        if (SKIPPED.count(name)) {
            ++skipped;
            continue;
        }
        test_host = TestHost{};
        load_state(vector["initial"], image);
        machine.running = 1;
        vm_step();
        const std::string wrong = differences(vector["expected"], vector["ignore"].get<std::vector<std::string>>(), image);
        if (wrong.empty()) {
            ++passed;
            clear_bytes(vector, image);
        } else {
            ++failed;
            ADD_FAILURE() << "vector \"" << name << "\" (" << vector["rule"].get<std::string>() << ", opcode "
                          << hex(vector["opcode"].get<uint32_t>()) << "):\n" << wrong;
            // A wrong step may have written bytes no vector names: start clean.
            std::fill(image.bytes.begin(), image.bytes.end(), 0);
        }
    }
    std::cout << GetParam() << ": " << passed << " passed, " << skipped << " skipped, " << failed << " failed\n";
}

INSTANTIATE_TEST_SUITE_P(Vectors, ConformanceTest, ::testing::ValuesIn(family_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

}  // namespace
