#pragma once
// The measurable rules every clip is held to, since nobody here can listen to them:
// - 44.1 kHz mono 16-bit PCM;
// - peak at most -3 dBFS, and no sample at full scale;
// - clicks shorter than 0.15 s;
// - one-shots start and end at silence, with fades of about 5 ms: the first and last samples
//   are near zero and the first and last millisecond are much quieter than the fifth;
// - loops meet themselves: the step and the bend (change of slope) across the seam are no
//   bigger than the clip's own steps and bends, which a loop that is not a whole number of
//   periods fails;
// - the loudness of every clip within 4 dB of the median of all clips.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sfx/recipe.h"
#include "tools/sfx/wav.h"

namespace tn::sfx {

constexpr double kClickMaxSeconds = 0.15;
constexpr double kLoudnessToleranceDb = 4;

struct ClipReport {
    std::string name;
    bool measured = false;
    double seconds = 0;
    double peakDb = 0;
    double rmsDb = 0;
    double loudnessDb = 0;
    std::vector<std::string> problems;
};

// The rules for one clip on its own (all but the loudness comparison).
ClipReport checkClip(const std::string& name, const Wav& wav, Kind kind);

// Every clip in `dir` against its recipe in `dir`/recipes, sorted by name; recipes without a
// clip are reported too. Throws std::runtime_error when a recipe cannot be read.
std::vector<ClipReport> checkDir(const std::filesystem::path& dir);

}  // namespace tn::sfx
