#pragma once
#include <string>
#include <vector>

// Frame times of a measured run, wall time and the CPU time of the thread that drew them,
// summed up in one line:
// `frames 600 wall mean 0.42 ms p99 0.80 ms cpu mean 0.40 ms p99 0.75 ms`.
namespace tn {

class FrameStats {
public:
    void add(double wallMilliseconds, double cpuMilliseconds) {
        wall_.push_back(wallMilliseconds);
        cpu_.push_back(cpuMilliseconds);
    }
    std::string line() const;
    size_t count() const { return wall_.size(); }
    // The frames from the `from`th to before the `to`th.
    FrameStats slice(size_t from, size_t to) const;
    // The longest frame's wall time (0 when none was timed).
    double slowest() const;

private:
    std::vector<double> wall_, cpu_;
};

// The CPU time the calling thread has used so far.
double threadCpuMilliseconds();

}  // namespace tn
