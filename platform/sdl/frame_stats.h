#pragma once
#include <string>
#include <vector>

// Frame times of a measured run, summed up in one line:
// `frames 600 mean 0.42 ms p99 0.80 ms`.
namespace tn {

class FrameStats {
public:
    void add(double milliseconds) { times_.push_back(milliseconds); }
    std::string line() const;

private:
    std::vector<double> times_;
};

}  // namespace tn
