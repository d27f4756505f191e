/*
 * Sorts each frame's wall and cpu time into the statistics of its place and part, and prints them
 * as a tab-separated table with a row for each pair.
 */
#include "platform/autoplay/play_frame_times.h"

#include <cstdio>

namespace tn {

FrameStats& PlayFrameTimes::of(const std::string& place, const std::string& part) {
    const auto key = std::make_pair(place, part);
    auto it = stats_.find(key);
    if (it == stats_.end()) {
        // The map sorts its keys by name, so the order of first use is kept beside it. A key goes
        // into both together, which is why table() can look it up with at().
        order_.push_back(key);
        it = stats_.emplace(key, FrameStats()).first;
    }
    return it->second;
}

void PlayFrameTimes::add(const std::string& place, bool miniGame, bool popUpOpening, double wall,
                         double cpu) {
    of("whole game", "all").add(wall, cpu);
    of(place, "all").add(wall, cpu);
    if (miniGame) of(place, "mini-game").add(wall, cpu);
    if (popUpOpening) of(place, "pop-up opening").add(wall, cpu);
}

std::string PlayFrameTimes::table() const {
    std::string out = "place\tpart\tframes\tmean ms\tp99 ms\tworst ms\n";
    for (const auto& key : order_) {
        const FrameStats& s = stats_.at(key);
        char line[256];
        std::snprintf(line, sizeof line, "%s\t%s\t%zu\t%.2f\t%.2f\t%.2f\n", key.first.c_str(),
                      key.second.c_str(), s.count(), s.mean(), s.p99(), s.slowest());
        out += line;
    }
    return out;
}

}  // namespace tn
