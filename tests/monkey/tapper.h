#pragma once
// A small child at the screen: taps anywhere, at random, from a seed, for a stretch of real
// time, and comes back to its scene whenever a tap leads elsewhere. It counts what it reached
// of the grown-ups' check and every link the game opened (a link is a fault: a child alone
// never gets past the check).
#include <cstdint>
#include <string>
#include <vector>

namespace tn::monkey {

struct TapperResult {
    long taps = 0;
    long frames = 0;
    int checksOpened = 0;            // times the grown-ups' check came up
    int answers = 0;                 // answers confirmed (each a wrong one, or a link would follow)
    int returns = 0;                 // times a tap led out of the scene and the child came back
    std::vector<std::string> links;  // every link opened
    std::string error;               // the scene could not be started
};

// `seconds` of taps (real time: the check's rests count it) starting in `scene`, fresh
// preferences, the game and the taps drawn from `seed`.
TapperResult tapAtRandom(const std::string& scene, uint64_t seed, double seconds,
                         const std::vector<std::string>& contentDirs);

}  // namespace tn::monkey
