#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Frame times of a measured run, wall time and the CPU time of the thread that drew them,
// summed up in one line:
// `frames 600 wall mean 0.42 ms p99 0.80 ms cpu mean 0.40 ms p99 0.75 ms`.
// A run may be long, so not every frame is kept: only sums and the slowest frames, as many as
// the 99th percentile of kExactFrames frames needs. Past that many (close to two hours at 60
// frames a second) the percentile is that of the slowest frames kept, a little above the true one.
namespace tn {

class FrameStats {
public:
    static constexpr size_t kKept = 4096;
    static constexpr size_t kExactFrames = 100 * (kKept - 1);

    void add(double wallMilliseconds, double cpuMilliseconds);
    std::string line() const;
    size_t count() const { return count_; }
    // The longest frame's wall time (0 when none was timed).
    double slowest() const { return wall_.slowest(); }
    // The mean and the 99th percentile of the wall times.
    double mean() const { return wall_.mean(count_); }
    double p99() const { return wall_.p99(count_); }

private:
    // The largest of the times added, at most kKept of them, and the sum of them all.
    class Times {
    public:
        void add(double t);
        double mean(size_t count) const { return count ? sum_ / double(count) : 0; }
        double p99(size_t count) const;
        double slowest() const;

    private:
        std::vector<double> largest_;  // a heap, its smallest first
        double sum_ = 0;
    };

    size_t count_ = 0;
    Times wall_, cpu_;
};

// The CPU time the calling thread has used so far.
double threadCpuMilliseconds();
// The CPU time all the process's threads have used so far (a software GL renderer's own
// threads draw most of a frame's pixels).
double processCpuMilliseconds();

}  // namespace tn
