/*
 * Checks when FrameStats produces its report line and which frames that line covers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/app/FrameStats.h"

namespace orb::test {
namespace {

TEST(FrameStats, ReportsThePercentilesOfEachIntervalOnce) {
    FrameStats stats(0.99);
    std::optional<std::string> report;
    // Frames every 10 ms whose work took 1, 2, ... 100 ms.
    for (int i = 1; i <= 100; ++i) {
        // Add takes the frame's work and the current time, both in seconds. Frame 100 comes at
        // 1.00 s, 0.99 s after the first, and completes the interval.
        const auto line = stats.Add(i / 1000.0, i / 100.0);
        ASSERT_TRUE(i == 100 || !line) << "early at frame " << i << ": " << *line;
        report = line;
    }
    ASSERT_TRUE(report);
    EXPECT_EQ(
        *report,
        "Frame time over 1.0 s (100 frames): median 50.00 ms, 90% 90.00 ms, 99% 99.00 ms, longest 100.00 ms");
    // The next report covers only the frames after it.
    EXPECT_FALSE(stats.Add(0.004, 1.5));
    // With samples of 2 and 4 ms the median is the lower one.
    EXPECT_EQ(stats.Add(0.002, 2.0),
              "Frame time over 1.0 s (2 frames): median 2.00 ms, 90% 4.00 ms, 99% 4.00 ms, "
              "longest 4.00 ms");
}

TEST(FrameStats, AFastRunReportsWhenTheBufferIsFullRatherThanGrowingIt) {
    FrameStats stats(5.0);
    int reports = 0;
    // The loop fills the buffer exactly twice, hence two reports.
    for (size_t i = 1; i <= 2 * FrameStats::kMaxSamples; ++i) {
        reports += stats.Add(1e-5, static_cast<double>(i) * 1e-5) ? 1 : 0;
    }
    EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace orb::test
