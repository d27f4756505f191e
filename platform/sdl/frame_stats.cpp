/*
 * Sums wall and CPU times and keeps the largest of each in a bounded heap, from which the
 * percentile is read. Both share count_, so add() must feed both. The CPU clocks give running
 * totals: a frame's cost is the difference of two readings.
 */
#include "platform/sdl/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace tn {

void FrameStats::add(double wallMilliseconds, double cpuMilliseconds) {
    ++count_;
    wall_.add(wallMilliseconds);
    cpu_.add(cpuMilliseconds);
}

void FrameStats::Times::add(double t) {
    // The sum includes times the heap turns away, so the mean covers the whole run.
    sum_ += t;
    if (largest_.empty()) largest_.reserve(kKept);  // all it will ever hold, at once
    if (largest_.size() == kKept) {
        if (t <= largest_.front()) return;
        // The smallest time kept makes way for a larger one; each heap call needs the same
        // std::greater to keep it in front.
        std::pop_heap(largest_.begin(), largest_.end(), std::greater<>());
        largest_.pop_back();
    }
    largest_.push_back(t);
    std::push_heap(largest_.begin(), largest_.end(), std::greater<>());
}

// The time at rank ceil(0.99 n) from the fastest, that is the (n - rank + 1)-th slowest.
double FrameStats::Times::p99(size_t count) const {
    if (count == 0) return 0;
    const size_t rank = std::max<size_t>(static_cast<size_t>(std::ceil(0.99 * count)), 1);
    std::vector<double> slowestFirst = largest_;
    std::sort(slowestFirst.begin(), slowestFirst.end(), std::greater<>());
    // For 250 frames the rank is 248, so index 2 gives the third slowest. In very long runs the
    // index can pass the end, and the smallest time kept stands in.
    return slowestFirst[std::min(count - rank, slowestFirst.size() - 1)];
}

double FrameStats::Times::slowest() const {
    return largest_.empty() ? 0 : *std::max_element(largest_.begin(), largest_.end());
}

std::string FrameStats::line() const {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "frames %zu wall mean %.2f ms p99 %.2f ms cpu mean %.2f ms p99 %.2f ms", count_,
                  wall_.mean(count_), wall_.p99(count_), cpu_.mean(count_), cpu_.p99(count_));
    return buf;
}

namespace {

double cpuMilliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

double threadCpuMilliseconds() {
    return cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
}

double processCpuMilliseconds() {
    return cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace tn
