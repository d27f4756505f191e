/*
 * Measures sound clips against fixed limits and gathers each breach as text in a ClipReport.
 * checkClip settles the format first, because the later measurements rely on the sample rate and
 * layout, then takes the levels and checks the seam of a loop or the fades of any other kind.
 * checkDir runs it on the clips that have a recipe and reports clips and recipes without a
 * partner. Loudness is compared last, since the median needs the levels of the whole folder.
 */
#include "tools/sfx/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "tools/sfx/levels.h"
#include "tools/sfx/synth.h"

namespace tn::sfx {
namespace {

constexpr double kEdgeMax = 0.003;          // first and last sample of a one-shot (-50 dBFS)
constexpr double kFadeRatio = 0.2;          // RMS of the outer millisecond against the fifth one
constexpr double kSilence = 1e-4;           // RMS below which a millisecond counts as silent
constexpr double kSeamFactor = 2;           // seam against the clip's 99th percentile step and bend
constexpr double kSeamFloor = 8.0 / 32767;  // a few steps of the 16-bit grid

// The arguments arrive as doubles, so patterns may use only floating-point conversions, even for
// whole numbers (%.0f). Text beyond 159 characters is cut off.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Takes a copy because nth_element reorders it. The index stays in range for any non-empty input:
// 1000 values pick index 990, one value picks 0. Unlike the maximum, this ignores a few stray
// peaks in a long clip.
double percentile99(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 99 / 100);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The caller must keep from + count within x.
double rmsOf(const std::vector<double>& x, size_t from, size_t count) {
    return rms(std::vector<double>(x.begin() + static_cast<std::ptrdiff_t>(from),
                                   x.begin() + static_cast<std::ptrdiff_t>(from + count)));
}

// `samples` runs from the clip's edge inwards.
void checkFade(const char* edge, const std::vector<double>& samples,
               std::vector<std::string>& problems) {
    const size_t ms = kRate / 1000;
    const double first = std::abs(samples.front());
    if (first > kEdgeMax)
        problems.push_back(std::string(edge) + format(" sample at %.4f of full scale", first));
    // Compares samples 0 to 43 with 176 to 219. On a steady signal a linear 5 ms fade gives about
    // 0.115 / 0.90, or 13%, which passes; no fade gives about 100%. The silence threshold spares
    // edges so quiet that their ratio means nothing.
    const double outer = rmsOf(samples, 0, ms);
    const double fifth = rmsOf(samples, 4 * ms, ms);
    if (outer > kSilence && outer > kFadeRatio * fifth)
        problems.push_back(std::string("no 5 ms fade at the ") + edge +
                           format(" (first ms at %.0f%% of the fifth)", 100 * outer / fifth));
}

void checkFades(const std::vector<double>& x, std::vector<std::string>& problems) {
    // 10 ms is 441 samples, enough for two 5 ms edges without overlap and for the ranges checkFade
    // reads.
    if (x.size() < kRate / 100) {
        problems.push_back("too short for 5 ms fades");
        return;
    }
    checkFade("start", x, problems);
    checkFade("end", std::vector<double>(x.rbegin(), x.rend()), problems);
}

// Treats the clip as a ring and compares the join with the clip's own movement, so rough noise may
// have a larger step there than a smooth tone. The bend, a second difference, finds a break in
// slope that the step misses: a 440.5 Hz tone of amplitude 0.3 steps by 0.019 within a limit of
// 0.038, but bends by 0.038 against about 0.003.
void checkSeam(const std::vector<double>& x, std::vector<std::string>& problems) {
    const size_t n = x.size();
    if (n < 3) {
        problems.push_back("too short to loop");
        return;
    }
    std::vector<double> steps, bends;
    for (size_t i = 1; i < n; ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    for (size_t i = 1; i + 1 < n; ++i) bends.push_back(std::abs(x[i + 1] - 2 * x[i] + x[i - 1]));
    const double stepLimit = kSeamFactor * percentile99(steps) + kSeamFloor;
    const double bendLimit = kSeamFactor * percentile99(bends) + kSeamFloor;
    const double step = std::abs(x[0] - x[n - 1]);
    // Two bends span the join, one centred on the last sample and one on the first.
    const double bend =
        std::max(std::abs(x[0] - 2 * x[n - 1] + x[n - 2]), std::abs(x[1] - 2 * x[0] + x[n - 1]));
    if (step > stepLimit)
        problems.push_back(format("seam jumps by %.4f (limit %.4f)", step, stepLimit));
    if (bend > bendLimit)
        problems.push_back(format("seam bends by %.4f (limit %.4f)", bend, bendLimit));
}

}  // namespace

ClipReport checkClip(const std::string& name, const Wav& wav, Kind kind) {
    ClipReport report;
    report.name = name;
    // Returning here leaves the clip unmeasured, so it takes no part in the median.
    if (wav.format != 1 || wav.channels != 1 || wav.rate != kRate || wav.bits != 16) {
        report.problems.push_back(
            format("format %.0f Hz, %.0f channels, %.0f bit", wav.rate, wav.channels, wav.bits) +
            (wav.format == 1 ? "" : ", not PCM") + " (wants 44100 Hz mono 16-bit PCM)");
        return report;
    }
    const std::vector<double> x = fullScale(wav.samples);
    report.measured = !x.empty();
    if (x.empty()) {
        report.problems.push_back("empty");
        return report;
    }
    report.seconds = static_cast<double>(x.size()) / kRate;
    report.peakDb = dbFromGain(peak(x));
    report.rmsDb = dbFromGain(rms(x));
    report.loudnessDb = dbFromGain(loudness(x));

    if (report.peakDb > kPeakLimitDb)
        report.problems.push_back(
            format("peak %.1f dBFS (limit %.0f)", report.peakDb, kPeakLimitDb));
    // The negative test covers both -32767 and -32768, as 16 bits reach one step further down than
    // up.
    const auto clipped = std::count_if(wav.samples.begin(), wav.samples.end(),
                                       [](int16_t s) { return s == 32767 || s <= -32767; });
    if (clipped > 0) report.problems.push_back(format("%.0f clipped samples", double(clipped)));
    if (kind == Kind::Click && report.seconds >= kClickMaxSeconds)
        report.problems.push_back(
            format("%.3f s long (clicks under %.2f s)", report.seconds, kClickMaxSeconds));
    // A loop must not fade, or it would dip on every round; the other kinds have to begin and end
    // near silence.
    if (kind == Kind::Loop)
        checkSeam(x, report.problems);
    else
        checkFades(x, report.problems);
    return report;
}

std::vector<ClipReport> checkDir(const std::filesystem::path& dir) {
    std::map<std::string, Kind> kinds;
    for (const Recipe& recipe : loadRecipes(dir / "recipes")) kinds[recipe.name] = recipe.kind;

    std::map<std::string, ClipReport> reports;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".wav") continue;
        const std::string name = entry.path().stem().string();
        const auto kind = kinds.find(name);
        ClipReport& report = reports[name];
        report.name = name;
        try {
            // Reading comes before the recipe test, so an unreadable file is reported as such even
            // without a recipe. The catch keeps one bad file from ending the run.
            const Wav wav = readWav(entry.path());
            if (kind == kinds.end())
                report.problems.push_back("no recipe");
            else
                report = checkClip(name, wav, kind->second);
        } catch (const std::runtime_error& e) {
            report.problems.push_back(e.what());
        }
    }
    // Runs after the clips are read, so a name still absent from the reports has a recipe but no
    // file.
    for (const auto& [name, kind] : kinds)
        if (!reports.count(name)) {
            reports[name].name = name;
            reports[name].problems.push_back("no clip");
        }

    std::vector<double> levels;
    for (const auto& [name, report] : reports)
        if (report.measured) levels.push_back(report.loudnessDb);
    if (!levels.empty()) {
        std::sort(levels.begin(), levels.end());
        const size_t mid = levels.size() / 2;
        // With an even count this is the mean of the middle two: -20, -18, -16 and -10 give -17. A
        // single very loud or quiet clip hardly moves it.
        const double median = levels.size() % 2 ? levels[mid] : (levels[mid - 1] + levels[mid]) / 2;
        for (auto& [name, report] : reports)
            if (report.measured && std::abs(report.loudnessDb - median) > kLoudnessToleranceDb)
                report.problems.push_back(format("loudness %.1f dBFS, %.1f dB off the median %.1f",
                                                 report.loudnessDb, report.loudnessDb - median,
                                                 median));
    }
    // The map hands the reports over sorted by name, whatever order the folder was listed in.
    std::vector<ClipReport> out;
    out.reserve(reports.size());
    for (auto& [name, report] : reports) out.push_back(std::move(report));
    return out;
}

}  // namespace tn::sfx
