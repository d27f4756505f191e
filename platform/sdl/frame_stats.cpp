#include "platform/sdl/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tn {
namespace {

struct Summary {
    double mean = 0, p99 = 0;
};

Summary summarise(std::vector<double> times) {
    Summary s;
    if (times.empty()) return s;
    std::sort(times.begin(), times.end());
    s.mean = std::accumulate(times.begin(), times.end(), 0.0) / times.size();
    size_t rank = static_cast<size_t>(std::ceil(0.99 * times.size()));
    s.p99 = times[std::max<size_t>(rank, 1) - 1];
    return s;
}

}  // namespace

std::string FrameStats::line() const {
    Summary wall = summarise(wall_), cpu = summarise(cpu_);
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frames %zu wall mean %.2f ms p99 %.2f ms cpu mean %.2f ms p99 %.2f ms",
                  wall_.size(), wall.mean, wall.p99, cpu.mean, cpu.p99);
    return buf;
}

FrameStats FrameStats::slice(size_t from, size_t to) const {
    FrameStats part;
    to = std::min(to, wall_.size());
    for (size_t i = from; i < to; ++i) part.add(wall_[i], cpu_[i]);
    return part;
}

double FrameStats::slowest() const {
    return wall_.empty() ? 0 : *std::max_element(wall_.begin(), wall_.end());
}

double threadCpuMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace tn
