#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

namespace tn {
namespace {

TEST(FrameStats, SaysMeanAndNinetyNinthPercentile) {
    FrameStats stats;
    for (int i = 1; i <= 100; ++i) stats.add(i == 100 ? 50.0 : 1.0);  // one slow frame of 100
    EXPECT_EQ(stats.line(), "frames 100 mean 1.49 ms p99 1.00 ms");
    stats.add(40.0);  // a second slow one reaches the 99th percentile
    EXPECT_EQ(stats.line(), "frames 101 mean 1.87 ms p99 40.00 ms");
}

TEST(FrameStats, NoFramesIsZero) {
    EXPECT_EQ(FrameStats().line(), "frames 0 mean 0.00 ms p99 0.00 ms");
}

}  // namespace
}  // namespace tn
