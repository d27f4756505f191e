/*
 * Checks the text summary of frame times against sums worked by hand, and that the thread's CPU
 * clock advances under load.
 */
#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

namespace tn {
namespace {

TEST(FrameStats, SaysMeanAndNinetyNinthPercentileOfWallAndCpuTime) {
    FrameStats stats;
    // Wall mean is (99 x 1 + 50) / 100 = 1.49, and the 99th of 100 sorted values is still 1.
    for (int i = 1; i <= 100; ++i)
        stats.add(i == 100 ? 50.0 : 1.0, i == 100 ? 25.5 : 0.5);  // one slow frame
    EXPECT_EQ(stats.line(),
              "frames 100 wall mean 1.49 ms p99 1.00 ms cpu mean 0.75 ms p99 0.50 ms");
    stats.add(40.0, 20.0);  // a second slow one reaches the 99th percentile
    EXPECT_EQ(stats.line(),
              "frames 101 wall mean 1.87 ms p99 40.00 ms cpu mean 0.94 ms p99 20.00 ms");
}

TEST(FrameStats, NoFramesIsZero) {
    EXPECT_EQ(FrameStats().line(),
              "frames 0 wall mean 0.00 ms p99 0.00 ms cpu mean 0.00 ms p99 0.00 ms");
}

TEST(FrameStats, TheThreadsCpuTimeMovesOnWithWork) {
    double before = threadCpuMilliseconds();
    volatile double sink = 0;
    // The iteration limit ends the loop even if the clock stands still.
    for (int i = 0; i < 20000000 && threadCpuMilliseconds() - before < 1; ++i) sink = sink + i;
    EXPECT_GE(threadCpuMilliseconds() - before, 1.0);
}

}  // namespace
}  // namespace tn
