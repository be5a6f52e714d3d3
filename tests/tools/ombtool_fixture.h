#pragma once
// Running the ombtool program as authors do, in a scratch folder of its own
// per test, with its exit status and both output streams.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Bytes read_bytes(const fs::path& path) {
    std::string text = read_text(path);
    return Bytes(text.begin(), text.end());
}

inline std::string quote(const fs::path& path) { return "'" + path.string() + "'"; }

inline const fs::path SAMPLE_SOURCES = SAMPLE_SOURCE_DIR;
inline const fs::path SAMPLE_BUILT = SAMPLE_BUILD_DIR;

class Ombtool : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = SAMPLE_BUILT / "scratch" / (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    fs::path write(const std::string& name, const std::string& content) {
        fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Runs in the scratch directory, so relative names are files written there.
    ToolRun run(const std::string& args) {
        std::string command = "cd " + quote(dir) + " && " + quote(OMBTOOL_PATH) + " " + args + " >stdout 2>stderr";
        int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(dir / "stdout"), read_text(dir / "stderr")};
    }
};

// Errors are one line on stderr.
inline void expect_one_line(const std::string& err) {
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

