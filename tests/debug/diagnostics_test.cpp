// Fault reports go through a limit of a few a second, and the rest are counted.
#include <gtest/gtest.h>

#include <string>

#include "debug/diagnostics.h"

namespace {

// The search resumes one character after each match, so overlapping matches count too.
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
    // Twenty reports must fall within one second for the counts to hold. The 15 expected below is
    // 20 less a limit of 5, so a change to the limit or to this loop changes that text as well.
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
    // Ending the hold must not print by itself. The first capture shows that nothing came out up
    // to here, the second that debug_finish writes the report.
    debug_hold_reports(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    debug_finish();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ombrice: held\n");
}

}  // namespace
