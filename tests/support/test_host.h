#pragma once
// A host for tests: records what the core prints, shows and reports, and
// answers input from a queued script.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct TestHost {
    std::string output;         // main text, as sent with host_put_char
    std::string status;         // status characters as sent, newline included
    std::vector<std::string> errors;
    std::vector<std::pair<uint32_t, uint8_t>> pictures;  // (picture, mode)
    std::deque<uint8_t> input;  // answered by host_get_char; empty input abandons
    std::vector<uint8_t> input_flags;
    int flushes = 0;
    uint8_t show_hints_result = 0;
    int show_hints_calls = 0;
    std::map<std::string, std::vector<uint8_t>> saves;  // name ("" when absent) to bytes
    bool fail_saves = false;
};

extern TestHost test_host;

// Clears the recorder and every core record, so each test starts clean.
void test_host_reset();

// Queues a typed line; "\n" is appended. A line starting with "#undo" queues the undo value.
void test_host_type(const std::string& line);
