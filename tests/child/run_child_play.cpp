// The child player over many seeds, room by room: per step the tries and the time it took,
// median and worst over the seeds; per room the failed mini-game runs and whether every run
// finished within its bounds. Exits 1 when a room is not within them.
//
//   tn_child_play [--seeds N] [--first S] [--room NAME]... [--trace]
// --trace prints every command the child sends, and the start of its answer, on standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/child/child_bounds.h"
#include "tests/child/child_game.h"

namespace {

using tn::player::RoomRecord;

// Takes a copy, since sorting would disturb the caller's order. An even count gives the upper of
// the two middle values, so 1, 2, 3, 4 gives 3. The list must not be empty.
template <class T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
// The list must not be empty, because the result of the search is dereferenced directly.
template <class T>
T worst(const std::vector<T>& v) {
    return *std::max_element(v.begin(), v.end());
}

// The figures of one step name, gathered over all seeds; `tries` and `seconds` grow together, one
// entry for each time the step was recorded.
struct StepFigures {
    std::vector<int> tries;
    std::vector<double> seconds;
    int notDone = 0;
};

// Gathers the runs by step, prints the table and returns the verdict of `withinBounds`. `runs`
// must hold at least one run, in seed order starting at `first`.
bool report(const std::string& room, const std::vector<RoomRecord>& runs, uint64_t first) {
    std::vector<std::string> order;
    std::map<std::string, StepFigures> steps;
    std::vector<double> totals;
    int failedRuns = 0, finished = 0;
    for (const RoomRecord& r : runs) {
        double total = 0;
        for (const auto& s : r.steps) {
            // The map sorts by name, so `order` keeps the steps as they were first met. The check
            // must come before the lookup below, which inserts the name.
            if (!steps.count(s.name)) order.push_back(s.name);
            StepFigures& f = steps[s.name];
            f.tries.push_back(s.tries);
            f.seconds.push_back(s.seconds);
            f.notDone += !s.done;
            total += s.seconds;
        }
        totals.push_back(total);
        failedRuns += r.failedRuns;
        finished += r.done;
    }
    std::printf("\n%s: %d of %zu seeds finished\n", room.c_str(), finished, runs.size());
    std::printf("  %-40s %5s %12s %16s %s\n", "step", "runs", "tries med/max", "time (s) med/max",
                "not done");
    // The runs column can be lower than the number of seeds, as a run that stopped early has no
    // entry for later steps.
    for (const std::string& name : order) {
        const StepFigures& f = steps[name];
        std::printf("  %-40s %5zu %6d %5d %9.1f %6.1f %5d\n", name.c_str(), f.tries.size(),
                    median(f.tries), worst(f.tries), median(f.seconds), worst(f.seconds),
                    f.notDone);
    }
    // Records carry no seed here, so it is counted up along with the runs: with `first` 5, the
    // third run is seed 7.
    uint64_t seed = first;
    for (const RoomRecord& r : runs) {
        // The last recorded step is where an unfinished run stopped.
        if (!r.done && !r.steps.empty())
            std::printf("  seed %llu stopped at: %s\n", static_cast<unsigned long long>(seed),
                        r.steps.back().name.c_str());
        ++seed;
    }
    const double failedPerRun = double(failedRuns) / double(runs.size());
    std::printf("  %-40s %5s %12s %9.1f %6.1f\n", "the whole room", "", "", median(totals),
                worst(totals));
    std::printf("  failed mini-game runs: %d (%.2f a seed)\n", failedRuns, failedPerRun);
    const bool within = tn::test::withinBounds(runs);
    std::printf("  %s\n", within ? "within bounds" : "NOT within bounds");
    return within;
}

}  // namespace

// Reads the options, plays each chosen room once per seed and reports it. Exits 64 on a bad
// command line.
int main(int argc, char** argv) {
    int seeds = 20;
    uint64_t first = 1;
    std::vector<std::string> rooms;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seeds" && i + 1 < argc) {
            // Text that is not a number reads as 0 and becomes 1, so `report` always gets a run to
            // work with.
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--first" && i + 1 < argc) {
            first = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--room" && i + 1 < argc) {
            rooms.push_back(argv[++i]);
        } else {
            // An option that needs a value but comes last also ends up here.
            std::fprintf(
                stderr,
                "usage: tn_child_play [--seeds N] [--first S] [--room NAME]... [--trace]\n");
            return 64;
        }
    }
    bool all = true;
    for (const tn::player::RoomPlay& room : tn::player::roomPlays()) {
        // Without any `--room`, every room is played.
        if (!rooms.empty() && std::find(rooms.begin(), rooms.end(), room.name) == rooms.end())
            continue;
        std::vector<RoomRecord> runs;
        runs.reserve(size_t(seeds));
        for (int s = 0; s < seeds; ++s)
            runs.push_back(tn::test::playRoomAsAChild(room, first + s, trace));
        // `report` is called whatever the result so far, so one failing room does not hide the
        // figures of those after it.
        all &= report(room.name, runs, first);
    }
    return all ? 0 : 1;
}
