#include "platform/sdl/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tn {

std::string FrameStats::line() const {
    double mean = 0, p99 = 0;
    if (!times_.empty()) {
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size();
        size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
        p99 = sorted[std::max<size_t>(rank, 1) - 1];
    }
    char buf[96];
    std::snprintf(buf, sizeof buf, "frames %zu mean %.2f ms p99 %.2f ms", times_.size(), mean, p99);
    return buf;
}

}  // namespace tn
