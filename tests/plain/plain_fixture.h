#pragma once
// Runs the plain player's text side on a temporary file and a string of typed
// lines, and hands back what it wrote.
#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "shell/platform/plain/plain_player.h"
#include "support/test_host.h"

class PlainTest : public ::testing::Test {
protected:
    std::FILE* out = nullptr;
    std::istringstream in;
    PlainOptions options;

    // The core calls the test host; the player's functions are called directly.
    void SetUp() override { test_host_reset(); }
    void TearDown() override {
        plain_text_finish();
        if (out) std::fclose(out);
    }

    void start(const std::string& typed = "") {
        in.str(typed);
        in.clear();
        out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        ASSERT_TRUE(plain_text_start(options, out, &in));
    }

    // What the player wrote so far, its pending text included.
    std::string written() {
        plain_flush();
        std::string text;
        std::rewind(out);
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, got);
        return text;
    }

    static void put(const std::string& latin1) {
        for (char c : latin1) plain_put_char(static_cast<uint8_t>(c));
    }
};
