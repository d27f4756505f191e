#pragma once
// The frame times of a whole game played in a window, apart for each place (a room, a screen
// between them) and, within a room, for its mini-game and for the opening of its pop-ups.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/frame_stats.h"

namespace tn {

class PlayFrameTimes {
public:
    // One frame of `place` took `wall` (and `cpu`) milliseconds; it counts to the place as a
    // whole, to "mini-game" while `miniGame` and to "pop-up opening" while `popUpOpening`.
    void add(const std::string& place, bool miniGame, bool popUpOpening, double wall, double cpu);
    // One line a place and part: `place<TAB>part<TAB>frames<TAB>mean<TAB>p99<TAB>worst` (ms),
    // in the order first played, after a header line.
    std::string table() const;

private:
    FrameStats& of(const std::string& place, const std::string& part);

    std::vector<std::pair<std::string, std::string>> order_;
    std::map<std::pair<std::string, std::string>, FrameStats> stats_;
};

}  // namespace tn
