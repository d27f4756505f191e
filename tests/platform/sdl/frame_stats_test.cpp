#include "platform/sdl/frame_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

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

// The line of every frame kept and sorted, as a run of any length would have it.
std::string everyFrame(std::vector<double> wall, std::vector<double> cpu) {
    auto summary = [](std::vector<double>& t, double& mean, double& p99) {
        std::sort(t.begin(), t.end());
        mean = std::accumulate(t.begin(), t.end(), 0.0) / double(t.size());
        p99 = t[std::max<size_t>(size_t(std::ceil(0.99 * double(t.size()))), 1) - 1];
    };
    double wm = 0, wp = 0, cm = 0, cp = 0;
    summary(wall, wm, wp);
    summary(cpu, cm, cp);
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frames %zu wall mean %.2f ms p99 %.2f ms cpu mean %.2f ms p99 %.2f ms",
                  wall.size(), wm, wp, cm, cp);
    return buf;
}

// Only the slowest frames are kept, and the line is still that of every frame, up to the
// longest run the percentile is exact for.
TEST(FrameStats, ALongRunSaysWhatEveryFrameKeptWouldSay) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> ms(0.1, 30.0);
    for (size_t frames :
         {size_t(1), size_t(100), size_t(101), size_t(5000), FrameStats::kExactFrames}) {
        SCOPED_TRACE(frames);
        FrameStats stats;
        std::vector<double> wall, cpu;
        for (size_t i = 0; i < frames; ++i) {
            wall.push_back(ms(random));
            cpu.push_back(wall.back() / 2);
            stats.add(wall.back(), cpu.back());
        }
        EXPECT_EQ(stats.line(), everyFrame(wall, cpu));
        EXPECT_EQ(stats.slowest(), *std::max_element(wall.begin(), wall.end()));
    }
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
