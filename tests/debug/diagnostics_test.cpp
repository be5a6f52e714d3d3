// Fault reports go through a limit of a few a second, and the rest are counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/diagnostics.h"

namespace {

size_t count_of(const std::string& text, const std::string& piece) {
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

TEST(Diagnostics, ReportsBeyondTheLimitAreCountedNotShown) {
    DebugOptions options;
    options.debug = true;
    std::string error;
    ASSERT_TRUE(debug_start(options, &error)) << error;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 20; ++i) debug_report("fault " + std::to_string(i));
    debug_finish();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(written, "ombrice: fault "), DEBUG_REPORTS_PER_SECOND) << written;
    EXPECT_NE(written.find("ombrice: fault 0\n"), std::string::npos) << written;
    EXPECT_NE(written.find("ombrice: 15 more reports not shown\n"), std::string::npos) << written;
}

TEST(Diagnostics, HeldReportsWaitForTheEnd) {
    DebugOptions options;
    options.debug = true;
    std::string error;
    ASSERT_TRUE(debug_start(options, &error)) << error;
    debug_hold_reports(true);
    testing::internal::CaptureStderr();
    debug_report("held");
    debug_hold_reports(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    debug_finish();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ombrice: held\n");
}

std::vector<std::string> sunk;
void sink(const std::string& line) { sunk.push_back(line); }

// The window players' setting: reports go to their pane, and the count of a
// burst is told when the game next waits for input, not at the next fault.
TEST(Diagnostics, SettingSendsReportsToTheSinkAndCountsBeforeInput) {
    debug_finish();
    sunk.clear();
    debug_set_reporting(true, sink);
    EXPECT_TRUE(debug_reports_faults());
    testing::internal::CaptureStderr();
    for (int i = 0; i < 8; ++i) debug_report("fault " + std::to_string(i));
    EXPECT_EQ(sunk.size(), DEBUG_REPORTS_PER_SECOND);
    debug_input_reached();
    debug_set_reporting(false, nullptr);
    EXPECT_FALSE(debug_reports_faults());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(sunk.size(), DEBUG_REPORTS_PER_SECOND + 1);
    EXPECT_EQ(sunk.front(), "fault 0");
    EXPECT_EQ(sunk.back(), "3 more reports not shown");
}

}  // namespace
